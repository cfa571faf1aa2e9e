#pragma once
// The report font of a printer and its metrics on the printer's device, made
// once per font change, not per text: a report of a million lines asks for
// them a few times a line.
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QString>
#include <optional>

namespace zeko::print {

class MetricasFonte {
public:
    void limpa() {
        fonte_.reset();
        metricas_.reset();
        passoFixo_.reset();
    }
    const QFont& fonte(const QString& nome, double tamanho, bool negrito) {
        if (!fonte_) {
            fonte_.emplace(nome);
            fonte_->setPointSizeF(tamanho);
            fonte_->setBold(negrito);
            fonte_->setStyleHint(QFont::TypeWriter);
        }
        return *fonte_;
    }
    const QFontMetricsF& metricas(const QString& nome, double tamanho, bool negrito, QPaintDevice* dispositivo) {
        if (!metricas_) {
            metricas_.emplace(fonte(nome, tamanho, negrito), dispositivo);
            // A fixed pitch only when the font drawn has one (the fallback of a
            // missing face may not).
            const qreal w = metricas_->horizontalAdvance(u'W');
            if (w > 0 && metricas_->horizontalAdvance(u' ') == w && metricas_->horizontalAdvance(u'i') == w &&
                metricas_->horizontalAdvance(u'9') == w)
                passoFixo_ = w;
        }
        return *metricas_;
    }
    // The advance of every character in a fixed-pitch font; set by metricas().
    const std::optional<qreal>& passoFixo() const { return passoFixo_; }

private:
    std::optional<QFont> fonte_;
    std::optional<QFontMetricsF> metricas_;
    std::optional<qreal> passoFixo_;
};

} // namespace zeko::print
