#pragma once
#include <QColor>
#include <QPushButton>

// A push button that shows a sample of a colour (the "Color" buttons of the response views):
// a swatch 10 pixels narrower and lower than the button, redrawn whenever the colour is set.
class CColorSwatchButton : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int kMargin = 5;

    explicit CColorSwatchButton(QWidget* parent = nullptr);
    ~CColorSwatchButton() override;

    void SetColor(const QColor& colour);
    // The size of an empty button: the sample follows the button's size, never the other way.
    QSize sizeHint() const override;
    QColor GetColor() const { return m_colour; }
    // The sample as the button shows it (null before the first SetColor).
    const QPixmap& Swatch() const { return m_swatch; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildSwatch();

    QColor m_colour;
    QPixmap m_swatch;
};
