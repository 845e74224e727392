#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class CollapsibleSection;
class TenCalculator;

// The "ТЭН" page: five collapsible sections on one scrollable page. The
// first two read their fields, call TenCalculator when their "Рассчитать"
// button is pressed and show the results; the third shows the bending
// drawing; the last two are read-only reference tables. The page keeps no
// state beyond what its widgets show.
class TabTenCalc : public QWidget
{
    Q_OBJECT

public:
    explicit TabTenCalc(QWidget *parent = nullptr);

    // Builds the page with the drawing read from drawingPath instead of the
    // compiled-in resource.
    explicit TabTenCalc(const QString &drawingPath, QWidget *parent = nullptr);

private:
    using SharedCalculator = std::shared_ptr<const TenCalculator>;

    CollapsibleSection *createPowerSection(const SharedCalculator &calculator);
    CollapsibleSection *createSurfaceLoadSection(const SharedCalculator &calculator);
    CollapsibleSection *createDrawingSection(const QString &drawingPath);
    CollapsibleSection *createSurfaceLoadTableSection();
    CollapsibleSection *createElementTypeTableSection();
};
