#pragma once
#include <QMessageBox>
#include <QString>

// The questions the memory commands ask before edit data could be lost or a memory
// overwritten. The main frame answers with message boxes; tests answer from a script.
class IMemoryPrompts
{
public:
    virtual ~IMemoryPrompts() = default;
    // A question with the given buttons and icon; answers the button pressed.
    virtual QMessageBox::StandardButton Ask(const QString& text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::Icon icon) = 0;
};

// A document without a user interface: every question takes the answer that keeps the user's
// data (store rather than trash, cancel rather than abandon).
class CKeepingMemoryPrompts final : public IMemoryPrompts
{
public:
    QMessageBox::StandardButton Ask(const QString&, QMessageBox::StandardButtons buttons, QMessageBox::Icon) override
    {
        if (buttons & QMessageBox::Yes)
            return QMessageBox::Yes;
        return QMessageBox::Cancel;
    }
};
