#pragma once

#include <QWidget>

// The "Кабельные ввода" page: the heater's power, supply groups and terminal
// box options in one form, and the glands with cables and quantities that
// its CableGlandSelector picks from cable_data.json on "Рассчитать".
// A second section, "Проверка кабеля", checks the chosen cable's voltage
// drop over its run and its load derated for ambient and grouping
// (checkCable); each selection hands it the power per cable and the
// section it chose, both editable.
//
// The page keeps no fields of its own: its widgets live in the widget tree
// and the button handlers capture the widgets, the selector and the data
// file's cross-sections they need.
// The selector is created once, with the page, so the data file is read
// once per page.
class TabCableConfig : public QWidget
{
    Q_OBJECT

public:
    explicit TabCableConfig(QWidget *parent = nullptr);
};
