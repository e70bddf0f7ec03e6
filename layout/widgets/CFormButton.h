#pragma once
#include <QPushButton>

class QShortcut;

// A push button of a form that is no dialog (a bar's view, an editor page): its underlined
// letter presses it only while the keyboard is in the form, as in a dialog, so that it acts
// neither from elsewhere in the window nor takes its letter from the menu bar. Its text is set
// with SetText, which moves the letter along.
class CFormButton : public QPushButton
{
    Q_OBJECT

public:
    CFormButton(const QString& text, QWidget* form);
    ~CFormButton() override;

    void SetText(const QString& text);

private:
    QShortcut* m_letter;
};
