#pragma once
#include <QFont>

class QPaintDevice;

// font at height pixels of device (null: the screen), a height read as a font's height always
// is: a positive one is the character cell's (ascent plus descent, the internal leading
// included), a negative one the character's own (em) height. A face whose lines stand taller
// than its characters, as a Japanese one's do, keeps a positive height's cell and gets smaller
// characters in it. Zero leaves the font's own size.
QFont FontOfHeight(QFont font, int height, const QPaintDevice* device = nullptr);
