/*
 * Holds the file as ordered vectors of sections and key lines, with hash indices for lookup. Each
 * index maps an ASCII-lowercased name to the position of its first occurrence, so duplicates read
 * from a file stay in the vectors but only the first is found. Appends extend the index in place.
 * Removals shift later positions, so DeleteKey and EraseSection rebuild the affected index from
 * scratch. Pointers from Find point into FSections and stay valid only until the next Add or
 * EraseSection.
 */
#include "platform/ini_document.h"

#include "rtl/encoding.h"
#include "rtl/lines.h"
#include "rtl/text.h"

namespace {
QString Fold(const QString &name) { return rtl::LowerAscii(name); }

// Keeps the first position of a name.
void IndexFirst(QHash<QString, size_t> &index, const QString &name, size_t position)
{
    const QString key = Fold(name);
    // An existing entry is never overwritten, so the first occurrence keeps answering.
    if (!index.contains(key)) index.insert(key, position);
}
} // namespace

void IniDocument::Section::Reindex()
{
    // Rebuilt whole because an erase shifts every later line down by one.
    Keys.clear();
    for (size_t i = 0; i < Lines.size(); ++i)
        IndexFirst(Keys, Lines[i].Name, i);
}

void IniDocument::Section::Append(Line line)
{
    // The position is taken before push_back, so it equals the index the new line receives.
    IndexFirst(Keys, line.Name, Lines.size());
    Lines.push_back(std::move(line));
}

void IniDocument::Reindex()
{
    FIndex.clear();
    for (size_t i = 0; i < FSections.size(); ++i) IndexFirst(FIndex, FSections[i].Name, i);
}

const IniDocument::Section *IniDocument::Find(const QString &section) const
{
    const auto it = FIndex.constFind(Fold(section));
    return it == FIndex.cend() ? nullptr : &FSections[*it];
}

IniDocument::Section *IniDocument::Find(const QString &section)
{
    const auto it = FIndex.constFind(Fold(section));
    return it == FIndex.cend() ? nullptr : &FSections[*it];
}

IniDocument::Section &IniDocument::Add(const QString &section)
{
    // Same order as in Section::Append: the index entry gets the position push_back is about to
    // fill.
    IndexFirst(FIndex, section, FSections.size());
    FSections.push_back(Section{section, {}, {}});
    return FSections.back();
}

void IniDocument::Clear()
{
    FSections.clear();
    FIndex.clear();
}

void IniDocument::Parse(const QByteArray &bytes)
{
    Clear();
    QString text;
    rtl::TTextEncoding encoding;
    // Without a byte-order mark, or when decoding fails, the bytes are read as UTF-8.
    if (!rtl::TryDecodeWithBom(bytes, text, encoding)) text = QString::fromUtf8(bytes);

    Section *current = nullptr;
    for (const QString &raw : rtl::SplitLines(text)) {
        const QString s = rtl::Trim(raw);
        // Tested after trimming, so an indented ";" line is still a comment.
        if (s.isEmpty() || s.front() == u';') continue;
        if (s.front() == u'[' && s.back() == u']' && s.size() >= 2) {
            // A repeated header opens a section of its own, as read; lookups
            // answer from the first one.
            current = &Add(rtl::Trim(s.mid(1, s.size() - 2)));
            continue;
        }
        // Key lines before any section header are dropped.
        if (!current) continue;
        const qsizetype eq = s.indexOf(u'=');
        if (eq < 0)
            current->Append(Line{s, QString()});
        else
            current->Append(Line{rtl::TrimRight(s.left(eq)), rtl::TrimLeft(s.mid(eq + 1))});
    }
}

QByteArray IniDocument::ToBytes() const
{
    QString text;
    for (const Section &section : FSections) {
        text += u'[' + section.Name + QStringLiteral("]\n");
        for (const Line &line : section.Lines) text += line.Name + u'=' + line.Value + u'\n';
        text += u'\n';
    }
    // The byte-order mark is written every time, even with no sections.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool IniDocument::ReadValue(const QString &section, const QString &key, QString &value) const
{
    const Section *s = Find(section);
    if (!s) return false;
    const auto it = s->Keys.constFind(Fold(key));
    if (it == s->Keys.cend()) return false;
    // Only the first line with the name is read.
    value = s->Lines[*it].Value;
    return true;
}

bool IniDocument::KeyExists(const QString &section, const QString &key) const
{
    const Section *s = Find(section);
    return s && s->Keys.contains(Fold(key));
}

void IniDocument::WriteValue(const QString &section, const QString &key, const QString &value)
{
    Section *s = Find(section);
    if (!s) s = &Add(section);
    const auto it = s->Keys.constFind(Fold(key));
    if (it == s->Keys.cend()) {
        // A new key goes to the end of its section.
        s->Append(Line{key, value});
        return;
    }
    Line &line = s->Lines[*it];
    // The name is respelled as given, so writing "Key" over "key" changes the file's text.
    line.Name = key;
    line.Value = value;
}

void IniDocument::DeleteKey(const QString &section, const QString &key)
{
    Section *s = Find(section);
    if (!s) return;
    const auto it = s->Keys.constFind(Fold(key));
    if (it == s->Keys.cend()) return;
    // Only the first matching line is removed; after Reindex, a later duplicate becomes the one
    // found.
    s->Lines.erase(s->Lines.begin() + qsizetype(*it));
    s->Reindex();
}

bool IniDocument::SectionHasKeys(const QString &section) const
{
    const Section *s = Find(section);
    // Any key line counts, including a line without "=" and a duplicate.
    return s && !s->Lines.empty();
}

void IniDocument::EraseSection(const QString &section)
{
    const auto it = FIndex.constFind(Fold(section));
    if (it == FIndex.cend()) return;
    // Only the first section of that name is erased; a repeated section then answers lookups.
    FSections.erase(FSections.begin() + qsizetype(*it));
    Reindex();
}
