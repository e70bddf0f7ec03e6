#pragma once
// The value dialogs of the graph editors: the caller sets value (and the texts) before running
// it and reads value after OK. A text that is not a number is refused in a message box.
#include "CValueDlg.h"

class CGraphValueDlg : public CValueDlg {
    Q_OBJECT
public:
    double value = 0.0;
    QString title;

protected:
    CGraphValueDlg(QWidget* parent, const QString& caption, const QString& labelText);
    void ShowRefusal(const QString& text) override;
    void ValueTaken() override { value = GetValue(); }
    // Called when the dialog opens, before the value is shown.
    virtual void PrepareTexts();
    // For a dialog whose own caption reads the same in both languages: unless the caller gave a
    // caption of its own, the buttons read as that caption does, as its own label does, so that
    // the dialog speaks one language.
    void ButtonsAsOwnCaption();

private:
    void ShowValue();
};
