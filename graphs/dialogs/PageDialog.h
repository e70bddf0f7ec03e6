#pragma once
// A dialog run modally over an editor page that the link or the document can close while the
// dialog is up: a memory recalled on the unit's front panel is taken over at once, and a lost
// link, a reconnection, New, Open or a reconfiguration rebuild the editors too. The dialog is
// the page's child on the heap, so the page's end closes it and frees it once; what was typed
// into a dialog that went with its page is set nowhere.
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace PageDialog {

using Runner = std::function<int(QDialog&)>;

inline int RunModally(QDialog& dialog) { return dialog.exec(); }

// A Dialog over parent, filled in by prepare and run by run: the dialog when it was accepted,
// null when it was cancelled or went with its parent meanwhile.
template <class Dialog, class Prepare>
std::unique_ptr<Dialog> Run(QWidget* parent, Prepare&& prepare, const Runner& run = RunModally)
{
    QPointer<Dialog> dialog = new Dialog(parent);
    prepare(*dialog);
    const int result = run(*dialog);
    if (!dialog)
        return nullptr;
    std::unique_ptr<Dialog> done(dialog.data());
    if (result != QDialog::Accepted)
        return nullptr;
    return done;
}

} // namespace PageDialog
