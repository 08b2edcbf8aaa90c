#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The search window's pictures: the four result icons (32 x 31) under the keys "agio", "epigrafi",
// "keimeno" and "xartis", made from the resource buttons' tiles (a vase, an inscribed stone, a
// scroll, a map), and the result list's background, a cream marble texture of 240 x 240 pixels.
QIcon resourceSearchIcon(const QString &key);
QImage resourceSearchBackground();
