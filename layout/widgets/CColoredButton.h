#pragma once
#include <QColor>
#include <QPushButton>

// A push button painted in given colours: a face fill inside the frame and the caption's
// colour (the group buttons of the automatic mixer). Without a face colour (or with black) the
// button shows the ordinary button face.
class CColoredButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CColoredButton(QWidget* parent = nullptr);
    explicit CColoredButton(const QString& text, QWidget* parent = nullptr);
    ~CColoredButton() override;

    // An invalid or black face colour means no fill; an invalid text colour means black.
    void SetColors(const QColor& face, const QColor& text);
    QColor GetFaceColor() const { return m_face; }
    QColor GetTextColor() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_face;
    QColor m_text;
};
