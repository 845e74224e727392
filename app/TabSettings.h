#pragma once

#include "app/GlobalHotkey.h"

#include <QWidget>

class HotkeyCapture;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

// The "Настройки" page: every preference as a control. Each change is
// written to the settings store at once; the theme is applied at once; the
// main window hears about visibility and hotkey changes, update requests
// and the clearing of the pages' inputs through its signals. Loading the controls writes nothing.
class TabSettings : public QWidget
{
    Q_OBJECT

public:
    explicit TabSettings(QWidget *parent = nullptr);

    // Shows next to the hotkey button whether the desktop took the key.
    void showHotkeyRegistration(GlobalHotkey::Registration registration);

    // Resets the store, brings every control to the reset values, announces
    // the changes (the stored inputs of the calculator pages are cleared as
    // well) and confirms with a message box.
    void resetSettings();

signals:
    void requestUpdateCheck();
    void tabVisibilityChanged();
    void hotkeyChanged();
    void inputsCleared();

private:
    QWidget *buildForm();
    QWidget *buildHotkeyRow();
    QGroupBox *buildTabBoxes();
    void connectReactions();

    QComboBox *themeList = nullptr;
    HotkeyCapture *hotkeyButton = nullptr;
    QLabel *hotkeyStatus = nullptr;
    QComboBox *defaultTabList = nullptr;
    QComboBox *minimizeList = nullptr;
    QComboBox *closeList = nullptr;
    QCheckBox *autoUpdateBox = nullptr;
    QGroupBox *tabBoxesGroup = nullptr;
};
