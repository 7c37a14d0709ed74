#pragma once
// A paint device that keeps every text drawn on it: the text, the font it
// was drawn in and its box in the device's coordinates. Rendering a widget
// onto it tells what a user reads, where, and in which font (a cut or
// elided text shows as the shorter text it became).

#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextItem>
#include <QWidget>

#include <memory>

namespace textrecorder {

struct DrawnText {
    QString text;
    QFont font;
    QRectF box;   // device coordinates (the bounding box when turned)
    bool clipped = false;   // partly or wholly outside the painter's clip
};

class Device;

class Engine : public QPaintEngine {
public:
    explicit Engine(QList<DrawnText> *texts) : QPaintEngine(QPaintEngine::AllFeatures), m_texts(texts) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QRectF local(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        const QTransform t = painter()->deviceTransform();
        DrawnText drawn{item.text(), item.font(), t.mapRect(local), false};
        // A clip narrower than the text shows only part of it.
        if (painter()->hasClipping()) {
            const QRectF clip = t.mapRect(painter()->clipBoundingRect());
            drawn.clipped = !clip.adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn.box);
        }
        m_texts->append(drawn);
    }
    Type type() const override { return QPaintEngine::User; }

private:
    QList<DrawnText> *m_texts;
};

class Device : public QPaintDevice {
public:
    explicit Device(const QSize &size) : m_size(size), m_engine(std::make_unique<Engine>(&texts)) {}
    ~Device() override = default;
    QPaintEngine *paintEngine() const override { return m_engine.get(); }

    QList<DrawnText> texts;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize m_size;
    std::unique_ptr<Engine> m_engine;
};

// Every text `widget` and its children draw, boxes in the widget's coordinates.
inline QList<DrawnText> textsOf(QWidget *widget)
{
    Device device(widget->size());
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return device.texts;
}

} // namespace textrecorder
