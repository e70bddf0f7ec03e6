#pragma once
#include "CResourceImages.h"
#include "CSerialLink.h"
#include "CUploadEngine.h"

class CQflashDlg;

// The updater program: its serial port, the images it carries and the upload engine; runs the
// main dialog once.
class CQflashApp
{
public:
    CQflashApp();

    // Sets the program's identity, loads the user's language and runs the main dialog.
    int InitInstance();
    void ExitInstance();
    void RunUpdate(CQflashDlg& dlg);

    CSerialLink& Link() { return m_link; }

private:
    CSerialLink m_link;
    CResourceImages m_images;
    CUploadEngine m_engine;
};
