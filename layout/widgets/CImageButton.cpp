/*
 * A button drawn as a style bevel with a picture centred on it. AddImage keys out the mask colour
 * and stores the picture. CurrentImage picks which stored picture to show, and paintEvent scales
 * it into the button.
 */
#include "CImageButton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

CImageButton::CImageButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

CImageButton::~CImageButton() = default;

bool CImageButton::AddImage(const QImage& image, const QColor& mask)
{
    if (image.isNull())
        return false;
    QImage picture = image.convertToFormat(QImage::Format_ARGB32);
    // Only RGB is compared, so a pixel matches whatever its alpha; a match becomes fully
    // transparent (0).
    const QRgb key = mask.rgb() & 0xFFFFFF;
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((row[x] & 0xFFFFFF) == key)
                row[x] = 0;
    }
    m_images.push_back(picture);
    update();
    return true;
}

QImage CImageButton::CurrentImage() const
{
    if (m_images.empty())
        return QImage();
    // A checked button with only one image keeps showing that image.
    const std::size_t index = isChecked() && m_images.size() > 1 ? 1 : 0;
    return m_images[index];
}

QSize CImageButton::sizeHint() const
{
    if (m_images.empty())
        return QSize(40, 30);
    return m_images.front().size() + QSize(8, 8);
}

void CImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton face;
    face.initFrom(this);
    face.state |= isDown() || isChecked() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (isChecked())
        face.state |= QStyle::State_On;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &face, &painter, this);

    const QImage picture = CurrentImage();
    if (picture.isNull())
        return;
    // Fitted with its aspect kept inside the button less 8 pixels: a 64x32 picture in a 48x48
    // button becomes 40x20. If the button is too small for that, no picture is drawn.
    QSize size = picture.size().scaled(rect().size() - QSize(8, 8), Qt::KeepAspectRatio);
    if (size.isEmpty())
        return;
    QRect image(QPoint(0, 0), size);
    image.moveCenter(rect().center());
    // While held down, the picture shifts one pixel right and down, as a pressed face does.
    if (isDown())
        image.translate(1, 1);
    if (!isEnabled())
        painter.setOpacity(0.45);
    painter.drawImage(image, picture);
    painter.setOpacity(1.0);
    if (!isChecked()) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(image.adjusted(-2, -2, 1, 1));
        if (isDown()) {
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawRect(image.adjusted(-1, -1, 0, 0));
        }
    }
}
