#pragma once
#include "UserMessages.h"

#include <QLineEdit>

// Receives the text of an in-place edit when editing ends with Enter or by losing the focus
// (not after Esc, which cancels).
class IInplaceEditListener
{
public:
    virtual ~IInplaceEditListener() = default;
    virtual void OnInplaceEditText(QString* text) = 0;
};

// The edit laid over a name in the flow diagram or the memory bar. Enter ends it with the
// text, Esc cancels it (the edit is emptied and the listener hears nothing), losing the focus
// ends it with the text. At the end the listener gets the text (unless cancelled), then the owner
// the notify message, then the edit empties and hides.
class CInplaceEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CInplaceEdit(QWidget* parent = nullptr);

    // Creates the edit hidden at rect inside parent.
    bool Create(const QRect& rect, QWidget* parent);
    void SetListener(IInplaceEditListener* listener) { m_listener = listener; }
    void SetNotifyMessage(unsigned message) { m_notifyMessage = message; }
    unsigned NotifyMessage() const { return m_notifyMessage; }

    // Places the edit over a name, shows it with the text selected and gives it the focus.
    void Start(const QRect& rect, const QString& text);

    // A one-pixel border with the line of text right inside it, for boxes only a line tall.
    void SetThinBorder();
    // The height that shows a whole line of the font inside the thin border, and where in an
    // edit of that height the line's baseline runs.
    static int ThinBorderHeight(const QFont& font);
    static int ThinBorderBaseline(const QFont& font);

signals:
    // The owner's notification (UM_INPLACEEDITDONE unless set otherwise).
    void editDone(unsigned message);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Finish(bool cancelled = false);

    unsigned m_notifyMessage = UM_INPLACEEDITDONE;
    IInplaceEditListener* m_listener = nullptr;
    bool m_finishing = false;
    bool m_thinBorder = false;
};
