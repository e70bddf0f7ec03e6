#pragma once
#include <QAbstractButton>
#include <QImage>

#include <vector>

// A push button that shows a picture: the first image while released, the second while
// checked (a checkable button flips between them on every click). Unchecked it has a thin
// black frame, and a second, inner one while it is held down.
class CImageButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CImageButton(QWidget* parent = nullptr);
    ~CImageButton() override;

    // Appends a picture; pixels of the mask colour become transparent. FALSE for a null image.
    bool AddImage(const QImage& image, const QColor& mask);
    int ImageCount() const { return static_cast<int>(m_images.size()); }
    // The picture drawn in the current state (null when there is none).
    QImage CurrentImage() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QImage> m_images;
};
