#pragma once
// The error the report layer raises: its text is meant for the user (the
// main window's handler guard shows it in a message box).
#include <QString>
#include <stdexcept>

class EReportError : public std::runtime_error {
public:
    explicit EReportError(const QString &message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString &Message() const { return FMessage; }

private:
    QString FMessage;
};
