; The Windows installer. scripts/windows-installer.sh stages the files and calls makensis with
;   -DVERSION=... -DOUTFILE=qmbrisk-VERSION-setup.exe -DFILES=list.nsh -DREMOVALS=list.nsh
; /S installs silently into the default folders; /D=FOLDER names the program folder.
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

Name "條碼管理系統 ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\qmbrisk"
InstallDirRegKey HKLM "Software\qmbrisk" "Program"

; Where the shop's installation (settings, tables, labels) is made unless one is there. It is never removed.
Var DataFolder

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "TradChinese"
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    SetRegView 64
    SetShellVarContext all  ; the start menu of every user of the PC
    StrCpy $DataFolder "C:\qmbrisk"
    ReadRegStr $0 HKLM "Software\qmbrisk" "Data"
    ${If} $0 != ""
        StrCpy $DataFolder $0
    ${EndIf}
FunctionEnd

Section "Program"
    SetOutPath "$INSTDIR"
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    WriteRegStr HKLM "Software\qmbrisk" "Program" "$INSTDIR"
    WriteRegStr HKLM "Software\qmbrisk" "Data" "$DataFolder"
    !define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\qmbrisk"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "條碼管理系統"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1

    ; An installation with the sample products, unless there is one; qmbrisk_setup never overwrites a file.
    ExecWait '"$INSTDIR\qmbrisk_setup.exe" "$DataFolder" --samples' $0
    ${If} $0 != 0
        DetailPrint "qmbrisk_setup: $0"
        SetErrorLevel 2
    ${EndIf}

    ; The program runs in the folder of the installation, so that is where the shortcuts start it.
    SetOutPath "$DataFolder"
    CreateDirectory "$SMPROGRAMS\條碼管理系統"
    CreateShortCut "$SMPROGRAMS\條碼管理系統\條碼管理系統.lnk" "$INSTDIR\qmbrisk_label.exe"
    CreateShortCut "$SMPROGRAMS\條碼管理系統\解除安裝.lnk" "$INSTDIR\uninstall.exe"
SectionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

; Only the files that the installer put there go: the shop's installation and anything else in the folder stay.
Section "Uninstall"
    !include "${REMOVALS}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\條碼管理系統\條碼管理系統.lnk"
    Delete "$SMPROGRAMS\條碼管理系統\解除安裝.lnk"
    RMDir "$SMPROGRAMS\條碼管理系統"
    DeleteRegKey HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\qmbrisk"
    DeleteRegValue HKLM "Software\qmbrisk" "Program"
SectionEnd
