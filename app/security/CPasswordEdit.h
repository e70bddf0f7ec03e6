#pragma once
#include <QLineEdit>

// A masked password field that takes at most CAdminPassword::kMaxBytes bytes, counted as the
// Japanese code page counts them (a Japanese character two).
class CPasswordEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CPasswordEdit(QWidget* parent = nullptr);
    // Whether the text fits the limit (a text put in by program is not checked on the way in).
    bool IsWithinLimit() const;
    // Overwrites and empties the field.
    void Wipe();
};
