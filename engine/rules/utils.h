#pragma once
// Small text utilities.
#include <QString>
#include <QStringList>
#include <functional>

using TPrepareFunction = std::function<QString(const QString &)>;

// 32-bit FNV-1a over the UTF-8 bytes, as unsigned decimal text.
QString FNV1aHash(const QString &s);
int maxint(int a, int b);
QString iif(bool condition, const QString &a, const QString &b);
QString join(const QString &separator, const QStringList &list, const TPrepareFunction &transform = {});
