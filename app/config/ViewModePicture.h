#pragma once
#include <QIcon>
#include <QSize>

// The pictures of the template browsers' three view buttons, drawn here: large icons (0), a list
// (1) and the details (2). A null icon for any other mode.
constexpr QSize kViewModePictureSize(16, 15);
QIcon ViewModePicture(int mode);
