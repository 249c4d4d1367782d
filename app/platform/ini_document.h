#pragma once
// The text of an INI file held in memory.
//
// Reading (Parse): every line is trimmed of characters <= U+0020; empty lines
// and lines starting with ";" are skipped; "[name]" opens a section (its name
// trimmed); any other line is a key of the current section: with "=" the
// blanks around the first "=" are removed, without it the whole line is the
// key's name and its value is empty (written back as "name=").
// Lines before the first section are dropped. Lines
// end at CR, LF or CRLF. Repeated sections and keys are kept as read; the
// first one answers.
//
// Writing (ToBytes): UTF-8 with a byte-order mark; for each section in the
// order of first creation "[name]", one line per key ("name=value") in the
// order of first writing, then an empty line; every line ends with LF. No
// sections gives the byte-order mark alone.
//
// Section and key names are matched without regard to ASCII letter case.
// Writing an existing key replaces its line in place, with the name spelled
// as in the latest write. Values are stored as given: the caller keeps line
// breaks out of them (a break would split the line when the file is read).
#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

class IniDocument {
public:
    // Replaces the content with the file text; the encoding comes from a
    // byte-order mark (UTF-8, UTF-16), otherwise UTF-8.
    void Parse(const QByteArray &bytes);
    QByteArray ToBytes() const;
    void Clear();

    // False, value untouched, when the section or the key is absent.
    bool ReadValue(const QString &section, const QString &key, QString &value) const;
    bool KeyExists(const QString &section, const QString &key) const;
    // Creates the section when needed.
    void WriteValue(const QString &section, const QString &key, const QString &value);
    void DeleteKey(const QString &section, const QString &key);
    // Whether the section holds any key.
    bool SectionHasKeys(const QString &section) const;
    void EraseSection(const QString &section);

private:
    struct Line {
        QString Name;
        QString Value;
    };
    struct Section {
        QString Name;
        std::vector<Line> Lines;
        QHash<QString, size_t> Keys; // folded name -> first key line
        void Reindex();
        void Append(Line line);
    };

    const Section *Find(const QString &section) const;
    Section *Find(const QString &section);
    Section &Add(const QString &section);
    void Reindex();

    std::vector<Section> FSections;
    QHash<QString, size_t> FIndex; // folded name -> first section
};
