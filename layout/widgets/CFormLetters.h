#pragma once
#include <QObject>
#include <QPointer>

#include <vector>

class QAbstractButton;
class QKeyEvent;
class QString;
class QWidget;

// The underlined letters of the controls of a form that is no dialog: a bar's view, an editor
// page. Qt makes a button's letter a shortcut of its whole window, so that it would act from
// anywhere in the main window, and where the menu bar or another page claims the same letter
// neither would act. A letter given to its form acts only while the keyboard is in the form,
// and there before the menu bar's, as in a dialog; elsewhere Alt and the letter are the menu
// bar's. The form's letters are read from its buttons' texts as the key comes: a button whose
// text changes takes its new text through SetText, which keeps its letter off the window.
class CFormLetters : public QObject
{
    Q_OBJECT

public:
    // Gives the letter of a push button, check box or radio button to its form (the page or
    // the bar's view that holds it).
    static void Give(QAbstractButton* button, QWidget* form);
    // Sets the text of a button whose letter was given to its form.
    static void SetText(QAbstractButton* button, const QString& text);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CFormLetters(QWidget* form);

    // The button of the form whose letter the key is and that can be pressed (shown, enabled).
    QAbstractButton* ButtonFor(const QKeyEvent& key) const;
    // The form takes the key of one of its letters from the window's shortcuts.
    void TakeKey(QKeyEvent& key);
    // The key press of a letter taken: its button is pressed, and nothing else sees the key.
    bool PressTakenKey(const QKeyEvent& key);

    std::vector<QPointer<QAbstractButton>> m_buttons;
    QPointer<QAbstractButton> m_taken; // the button whose letter's key press is on its way
};
