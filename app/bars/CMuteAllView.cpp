/*
 * Builds the Mute All bar's single checkable picture button and reports each click's new state to
 * the main window as UM_MUTEALL. Both pictures are painted in code by SpeakerPicture on the silver
 * that MaskColour names as transparent.
 */
#include "CMuteAllView.h"
#include "CFormTabOrder.h"
#include "CImageButton.h"
#include "IMainWindowSink.h"
#include "UserMessages.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

CMuteAllView::CMuteAllView(QWidget* parent) : QWidget(parent), m_button(new CImageButton(this))
{
    setObjectName(QStringLiteral("MuteAllView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    m_button->setObjectName(QStringLiteral("MuteAllButton"));
    m_button->setAccessibleName(tr("Mute All"));
    // The pictures are added in the order released, then muted.
    m_button->AddImage(SpeakerPicture(false), MaskColour());
    m_button->AddImage(SpeakerPicture(true), MaskColour());
    m_button->setCheckable(true);
    m_button->setMinimumSize(40, 30);
    connect(m_button, &CImageButton::clicked, this, &CMuteAllView::OnClicked);
    CFormTabOrder::Set(this, {{2210, m_button}});
}

CMuteAllView::~CMuteAllView() = default;

void CMuteAllView::OnClicked(bool checked)
{
    // With no main window sink the click goes nowhere; otherwise wParam is 1 when the button is
    // now pressed in and 0 when it is released.
    if (IMainWindowSink* frame = GetMainWindowSink())
        frame->SendMessage(UM_MUTEALL, checked ? 1 : 0, 0);
}

QImage CMuteAllView::SpeakerPicture(bool muted)
{
    QImage picture(100, 60, QImage::Format_RGB32);
    // Filling with the mask colour first makes every pixel the drawing leaves untouched
    // transparent on the button.
    picture.fill(MaskColour());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 30, 30), 2));
    painter.setBrush(QColor(70, 70, 80));
    painter.drawRect(QRectF(18, 22, 12, 16));
    QPainterPath cone;
    cone.moveTo(30, 22);
    cone.lineTo(46, 8);
    cone.lineTo(46, 52);
    cone.lineTo(30, 38);
    cone.closeSubpath();
    painter.drawPath(cone);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(30, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    for (int wave = 0; wave < 3; ++wave) {
        const double r = 10 + wave * 9;
        // The arcs share the centre (46, 30), the cone's mouth, with radii 10, 19 and 28. Qt
        // angles are sixteenths of a degree, so each arc spans -45° to +45° and opens to the
        // right.
        painter.drawArc(QRectF(46 - r, 30 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
    if (muted) {
        painter.setPen(QPen(QColor(220, 0, 0), 6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(16, 6), QPointF(84, 54));
        painter.drawLine(QPointF(16, 54), QPointF(84, 6));
    }
    painter.end();
    return picture;
}
