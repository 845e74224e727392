; The KESTRIVA installer (Setup.exe), built by scripts/windows/make-installer.sh:
;   makensis -DVERSION=0.1.7 -DDEPLOY_DIR=<deploy folder> -DUNINSTALL_LIST=<file> \
;            -DICON=<kestriva.ico> -DOUTFILE=<Setup.exe> kestriva.nsi
;
; Installs for the current user without administrator rights (into
; %LOCALAPPDATA%\Programs\KESTRIVA), or for all users into Program Files when
; started elevated. Waits until a running kestriva.exe has exited before it
; replaces any file: the program's updater starts this installer and then
; quits. The user's settings (HKCU\Software\KSV\KESTRIVA) and notes cache are
; never touched, neither by an update nor by the uninstaller. /S installs
; silently.

; A 64-bit installer for a 64-bit program: it also runs where only 64-bit
; Windows code can (Wine without its 32-bit part).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
; The updater downloads and starts a file named Setup.exe; the manifest's
; execution level already keeps Windows from treating it as a legacy setup.
!pragma warning disable 9000
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define PRODUCT "KESTRIVA"
!define PUBLISHER "KSV"
!define PROGRAM "kestriva.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; How long the installer waits for a running program to exit, in half seconds.
!define WAIT_STEPS 60

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка ${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"

!define MUI_PAGE_CUSTOMFUNCTION_PRE skipDirectoryOnUpdate
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Var allUsers
Var updating

; Elevated: all users, Program Files and HKLM. Otherwise: this user only,
; the per-user programs folder and HKCU.
!macro chooseInstallScope un
Function ${un}chooseInstallScope
    StrCpy $allUsers 0
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
        StrCpy $allUsers 1
    ${EndIf}
    SetRegView 64
    ${If} $allUsers == 1
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd
!macroend
!insertmacro chooseInstallScope ""
!insertmacro chooseInstallScope "un."

; The folder of an earlier installation in the same scope, or empty.
!macro readInstalledFolder
    ${If} $allUsers == 1
        ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${Else}
        ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${EndIf}
!macroend

Function .onInit
    Call chooseInstallScope
    StrCpy $updating 0
    !insertmacro readInstalledFolder
    ${If} $0 != ""
        StrCpy $INSTDIR $0
        StrCpy $updating 1
    ${ElseIf} $allUsers == 1
        StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
    ${EndIf}
FunctionEnd

; The uninstaller removes the installation it belongs to: a per-user one
; even when started elevated.
Function un.onInit
    Call un.chooseInstallScope
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        StrCpy $allUsers 0
        SetShellVarContext current
    ${EndIf}
FunctionEnd

; An update goes where the installed program is.
Function skipDirectoryOnUpdate
    ${If} $updating == 1
        Abort
    ${EndIf}
FunctionEnd

; Waits until the program in the install folder has exited: a running
; executable cannot be opened for writing. Asks whether to retry after the
; wait; a silent run gives up.
!macro waitForProgramExit un
Function ${un}waitForProgramExit
    IfFileExists "$INSTDIR\${PROGRAM}" 0 done
    retry:
    StrCpy $1 0
    check:
    ClearErrors
    FileOpen $0 "$INSTDIR\${PROGRAM}" a
    ${IfNot} ${Errors}
        FileClose $0
        Goto done
    ${EndIf}
    ${If} $1 == 0
        DetailPrint "Ожидание завершения ${PROGRAM}..."
    ${EndIf}
    IntOp $1 $1 + 1
    ${If} $1 < ${WAIT_STEPS}
        Sleep 500
        Goto check
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "${PRODUCT} ещё работает. Закройте программу и нажмите «Повтор»." \
        /SD IDCANCEL IDRETRY retry
    DetailPrint "${PROGRAM} не завершилась, установка прервана."
    SetErrorLevel 2
    Quit
    done:
FunctionEnd
!macroend
!insertmacro waitForProgramExit ""
!insertmacro waitForProgramExit "un."

!macro writeUninstallEntry root
    WriteRegStr ${root} "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr ${root} "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr ${root} "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr ${root} "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}"
    WriteRegStr ${root} "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr ${root} "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr ${root} "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD ${root} "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD ${root} "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD ${root} "${UNINSTALL_KEY}" "EstimatedSize" $0
!macroend

Section "${PRODUCT}"
    Call waitForProgramExit
    SetOutPath "$INSTDIR"
    SetOverwrite on
    File /r "${DEPLOY_DIR}\*.*"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    ${If} $allUsers == 1
        !insertmacro writeUninstallEntry HKLM
    ${Else}
        !insertmacro writeUninstallEntry HKCU
    ${EndIf}
SectionEnd

; Removes exactly the files the installer put there (the list is made from
; the deploy folder), so a folder chosen by the user keeps anything else.
Section "Uninstall"
    Call un.waitForProgramExit
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    !include "${UNINSTALL_LIST}"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    ${If} $allUsers == 1
        DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ${Else}
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${EndIf}
SectionEnd
