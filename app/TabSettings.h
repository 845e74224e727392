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
    // the changes (inputsCleared(), then settingsReset() last) and confirms
    // with a message box.
    void resetSettings();

signals:
    void requestUpdateCheck();
    void tabVisibilityChanged();
    void hotkeyChanged();
    // The reset has cleared every preference; the calculator pages' inputs,
    // stored and shown, are to be emptied.
    void inputsCleared();
    // The reset has finished: every preference holds its reset value.
    void settingsReset();

private:
    QWidget *buildForm();
    QWidget *buildHotkeyRow();
    QGroupBox *buildTabBoxes();
    void connectReactions();
    // Hides the message about a refused key, if that is what is shown.
    void clearHotkeyRefusal();

    QComboBox *themeList = nullptr;
    HotkeyCapture *hotkeyButton = nullptr;
    QLabel *hotkeyStatus = nullptr;
    bool statusShowsRefusal = false; // hotkeyStatus tells why a key was refused
    QString registrationStatus; // what hotkeyStatus said before the refusal
    QComboBox *defaultTabList = nullptr;
    QComboBox *minimizeList = nullptr;
    QComboBox *closeList = nullptr;
    QCheckBox *autoUpdateBox = nullptr;
    QGroupBox *tabBoxesGroup = nullptr;
};
