/*
 * Connects a plot source to charts on screen. The constructor builds one chart view per name and
 * the two save actions. folgen ties model signals to neuZeichnen, which marks the charts stale and
 * starts a single-shot timer; the timer's timeout runs zeichnen, which builds the plot from the
 * source again and hands it to PlotZeigen. A hidden widget stays stale until showEvent restarts
 * the timer, and saving builds the plot afresh for the file dialog.
 */
#include "plot/PlotView.h"

#include <QAbstractItemModel>
#include <QVBoxLayout>

#include "base/OwnTexts.h"
#include "base/RuntimeError.h"
#include "widgets/FileDialogs.h"

namespace orvo {

PlotAnsicht::PlotAnsicht(const QStringList& namen, std::function<Plot()> quelle, QWidget* parent)
    : QWidget(parent),
      mnu_PlotPng(new QAction(EigenerTextVon(EigenerText::PlotAlsPng), this)),
      mnu_PlotSvg(new QAction(EigenerTextVon(EigenerText::PlotAlsSvg), this)),
      quelle_(std::move(quelle)) {
    mnu_PlotPng->setObjectName(QStringLiteral("mnu_PlotPng"));
    mnu_PlotSvg->setObjectName(QStringLiteral("mnu_PlotSvg"));
    connect(mnu_PlotPng, &QAction::triggered, this, [this] { speichern(PlotFormat::Png); });
    connect(mnu_PlotSvg, &QAction::triggered, this, [this] { speichern(PlotFormat::Svg); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The source is called here only to read each diagram's share; it must build at least as many
    // diagrams as there are names, since at() throws past the end.
    const Plot plot = quelle_();
    for (qsizetype i = 0; i < namen.size(); ++i) {
        auto* ansicht = new QChartView(new QChart, this);
        ansicht->setObjectName(namen.at(i));
        ansicht->setRenderHint(QPainter::Antialiasing);
        ansicht->setContextMenuPolicy(Qt::ActionsContextMenu);
        ansicht->addActions({mnu_PlotPng, mnu_PlotSvg});
        const int anteil = plot.diagramme.at(static_cast<std::size_t>(i)).anteil;
        // A share of 2 gives a minimum height of 340 pixels and twice the layout stretch of a
        // chart with share 1.
        ansicht->setMinimumSize(420, 170 * anteil);
        layout->addWidget(ansicht, anteil);
        diagramme.push_back(ansicht);
    }
    // A zero-interval single-shot timer fires when the event loop next runs; starting it again
    // while it is pending only restarts it, so a burst of model signals ends in one redraw.
    spaeter_.setSingleShot(true);
    spaeter_.setInterval(0);
    connect(&spaeter_, &QTimer::timeout, this, &PlotAnsicht::zeichnen);
}

void PlotAnsicht::folgen(const QAbstractItemModel& modell) {
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&modell, signal, this, &PlotAnsicht::neuZeichnen);
    connect(&modell, &QAbstractItemModel::dataChanged, this, &PlotAnsicht::neuZeichnen);
    connect(&modell, &QAbstractItemModel::modelReset, this, &PlotAnsicht::neuZeichnen);
    connect(&modell, &QAbstractItemModel::layoutChanged, this, &PlotAnsicht::neuZeichnen);
}

void PlotAnsicht::neuZeichnen() {
    veraltet_ = true;
    // While hidden, only the flag is set, and showEvent picks it up.
    if (isVisible()) spaeter_.start();
}

void PlotAnsicht::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // After what showing the page sets off (its page reads the curve it shows), not before.
    if (veraltet_) spaeter_.start();
}

void PlotAnsicht::zeichnen() {
    veraltet_ = false;
    std::vector<QChart*> charts;
    for (QChartView* ansicht : diagramme) charts.push_back(ansicht->chart());
    // PlotZeigen keeps a chart's series when their count matches, so this redraw only replaces
    // points, titles and axes.
    PlotZeigen(charts, quelle_());
}

void PlotAnsicht::speichern(PlotFormat format) {
    // The plot is built before the dialog opens, so the file holds the data as they stood when the
    // menu entry was chosen.
    const Plot plot = quelle_();
    SpeichernUnter(
        this,
        EigenerTextVon(format == PlotFormat::Png ? EigenerText::PngFilter : EigenerText::SvgFilter),
        [&](const QString& datei) {
            // The dialog helper gets 0 for success and Fehlernummer::Dateizugriff for any failed
            // write.
            return PlotSpeichern(plot, datei, format) ? 0 : Fehlernummer::Dateizugriff;
        });
}

}  // namespace orvo
