#pragma once
#include <QUrl>

// Address of the program's own HTML help at a topic number.
QUrl helpUrl(int topic);
