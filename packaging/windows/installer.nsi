; The Windows installer of pitchwright and pitchboard: NSIS 3, a 64-bit Unicode
; installer (and uninstaller) made by scripts/make-installer.sh, which defines
;   VERSION     the release's version (1.1)
;   SOURCE_DIR  the release folder, the one the portable zip holds
;   FILES       an include with a File line for every file of SOURCE_DIR
;   UNFILES     an include deleting those files and their folders, deepest first
;   ICON        the program's icon (.ico), for the installer and the uninstaller
;   OUTFILE     the installer to write
;   COMPRESSOR  optional, "lzma" (solid) when not given
;
; Installer command line (NSIS's own /S for silent, and /D=folder, last):
;   /CurrentUser      install for the current user: %LOCALAPPDATA%\Programs\pitchwright,
;                     keys under HKCU; the default without administrator rights
;   /AllUsers         install for every user: %ProgramFiles%\pitchwright, keys under
;                     HKLM; the default when started as administrator
;   /Shortcuts=0|1    leave out (0) or make (1) the Start menu shortcuts
;   /FileTypes=0|1    leave out or register the .tct and .pct file types
; uninstall.exe takes /S, /CurrentUser or /AllUsers (the uninstall entry's
; strings name the one installed), and /Modify to add or remove the optional
; parts (with /Shortcuts= and /FileTypes= when silent).
;
; Exit codes besides NSIS's own (0 done, 1 cancelled, 2 failed):
;   740   installing for all users needs administrator rights (ERROR_ELEVATION_REQUIRED)
;   1223  the administrator's consent was refused (ERROR_CANCELLED)
;   1638  a newer version is installed and was kept (ERROR_PRODUCT_VERSION)

Unicode true
Target amd64-unicode
ManifestSupportedOS all
ManifestDPIAware true
; Started as the user who starts it: administrator rights only when given
; (Run as administrator), or asked for when /AllUsers needs them.
RequestExecutionLevel user

!ifndef COMPRESSOR
  !define COMPRESSOR lzma
!endif
SetCompressor /SOLID ${COMPRESSOR}

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include Sections.nsh
!include nsDialogs.nsh

!define PRODUCT "pitchwright"
!define PUBLISHER "pitchwright developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define CLASSES "Software\Classes"
!define PROGID_EDITOR "Pitchwright.Tactic"
!define PROGID_VIEWER "Pitchboard.Tactic"
!define TYPE_NAME "Championship Manager 00-01 tactic"
; Default Programs: our capabilities, named in RegisteredApplications.
!define CAPABILITIES_KEY "Software\${PRODUCT}\Capabilities"
!define ERROR_ELEVATION_REQUIRED 740
!define ERROR_CANCELLED 1223
!define ERROR_PRODUCT_VERSION 1638

Name "${PRODUCT} ${VERSION}"
Caption "${PRODUCT} ${VERSION} Setup"
UninstallCaption "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

; Version information of the installer and the uninstaller (Windows has four numbers).
!searchparse /noerrors "${VERSION}.0.0.0" "" VERSION_1 "." VERSION_2 "." VERSION_3 "." VERSION_4 "."
VIProductVersion "${VERSION_1}.${VERSION_2}.${VERSION_3}.${VERSION_4}"
VIFileVersion "${VERSION_1}.${VERSION_2}.${VERSION_3}.${VERSION_4}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} setup and uninstall"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "MIT licence, see LICENSE.txt"

Var IsAdmin          ; 1 when this process holds administrator rights
Var Mode             ; AllUsers or CurrentUser
Var Params           ; the command line's options
Var DirGiven         ; 1 when /D= chose the folder
Var OldVersion       ; the version installed in this mode, or empty
Var OldDir           ; where it is installed
Var WelcomeText
Var ModifyMode       ; uninstaller: 1 for /Modify
Var ModePage.All
Var ModePage.Current
Var UserPrograms     ; the per-user programs folder, whatever the mode

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

; ---- installer pages -----------------------------------------------------------
!define MUI_WELCOMEPAGE_TEXT "$WelcomeText"
!insertmacro MUI_PAGE_WELCOME
Page custom ModePageShow ModePageLeave
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_PRE DirectoryPagePre
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start Pitchwright"
!define MUI_FINISHPAGE_RUN_FUNCTION StartEditor
!define MUI_FINISHPAGE_RUN_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

; ---- uninstaller pages: Confirm to uninstall, Components to modify -------------
!define MUI_PAGE_CUSTOMFUNCTION_PRE un.SkipWhenModifying
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_PRE un.SkipUnlessModifying
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ModifyPageShow
!define MUI_PAGE_HEADER_TEXT "Modify ${PRODUCT}"
!define MUI_PAGE_HEADER_SUBTEXT "Choose the parts of ${PRODUCT} ${VERSION} to have."
!define MUI_COMPONENTSPAGE_TEXT_TOP "Parts you clear are removed; parts you check are added. The programs stay installed."
!define MUI_COMPONENTSPAGE_TEXT_COMPLIST "Parts of ${PRODUCT}:"
!insertmacro MUI_UNPAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.WorkPageShow
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; ---- shared between the installer and the uninstaller --------------------------
; Each macro is inserted once in each, so it may use only what both have.

; The install mode: where the files go and which registry hive (SHCTX) and
; Start menu ($SMPROGRAMS) are ours.
!macro SET_MODE MODE
  StrCpy $Mode "${MODE}"
  ${If} $Mode == "AllUsers"
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
!macroend

; Administrator rights: membership of Administrators that is in force (a
; limited token of an administrator under UAC does not count).
!macro CHECK_ADMIN
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $IsAdmin 1
  ${Else}
    StrCpy $IsAdmin 0
  ${EndIf}
!macroend

; For all users without administrator rights: Windows asks for an
; administrator's consent (UAC) and starts an elevated copy with the same
; options; this one waits for it and ends with its exit code. A copy that still
; lacks the rights (/Elevated is on its command line) ends with 740.
; TAIL follows the options: the folder (/D= for the installer, _?= for the
; uninstaller), which Windows programs take as the last option.
!macro RELAUNCH_ELEVATED TAIL
  ClearErrors
  ${GetOptions} $Params "/Elevated" $0
  ${IfNot} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "$(^Name) for all users needs administrator rights. Start it with 'Run as administrator', or use /CurrentUser." /SD IDOK
    SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
    Quit
  ${EndIf}
  ; SHELLEXECUTEINFOW (112 bytes on x64): SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC,
  ; the verb runas; the process handle comes back at offset 104.
  System::Call '*(i 112, i 0x140, p $HWNDPARENT, w "runas", w "$EXEPATH", w "/Elevated $Params ${TAIL}", w "$EXEDIR", i ${SW_SHOWNORMAL}, i 0, p 0, p 0, p 0, p 0, i 0, i 0, p 0, p 0) p .r1'
  System::Call 'shell32::ShellExecuteExW(p r1) i .r2'
  ${If} $2 <> 0
    System::Call '*$1(i, i, p, p, p, p, p, i, i, p, p, p, p, i, i, p, p .r3)'
    System::Call 'kernel32::WaitForSingleObject(p r3, i -1)'
    System::Call 'kernel32::GetExitCodeProcess(p r3, *i .r4)'
    System::Call 'kernel32::CloseHandle(p r3)'
    SetErrorLevel $4
  ${Else}
    SetErrorLevel ${ERROR_CANCELLED}
  ${EndIf}
  System::Free $1
  Quit
!macroend

; The folder of per-user programs: %LOCALAPPDATA%\Programs unless moved
; (FOLDERID_UserProgramFiles, which Wine does not know).
!macro USER_PROGRAM_FILES VAR
  GetKnownFolderPath ${VAR} {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB}
  ${If} ${VAR} == ""
    StrCpy ${VAR} "$LOCALAPPDATA\Programs"
  ${EndIf}
!macroend

!macro WRITE_SHORTCUTS
  ; The working folder of a shortcut is the output path.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\Pitchwright.lnk" "$INSTDIR\pitchwright.exe" "" \
    "$INSTDIR\pitchwright.exe" 0 SW_SHOWNORMAL "" "Edit Championship Manager 00-01 tactics"
  CreateShortcut "$SMPROGRAMS\Pitchboard.lnk" "$INSTDIR\pitchboard.exe" "" \
    "$INSTDIR\pitchboard.exe" 0 SW_SHOWNORMAL "" "See all position sets of a tactic at once"
!macroend

!macro REMOVE_SHORTCUTS
  Delete "$SMPROGRAMS\Pitchwright.lnk"
  Delete "$SMPROGRAMS\Pitchboard.lnk"
!macroend

; An extension lists our ProgIDs under OpenWithProgids, so both programs are
; offered under "Open with". It gets our ProgID as its handler only when it
; has none: a program the user or another installer chose keeps the file type,
; and Windows offers ours beside it.
!macro REGISTER_EXTENSION EXT
  WriteRegStr SHCTX "${CLASSES}\${EXT}\OpenWithProgids" "${PROGID_EDITOR}" ""
  WriteRegStr SHCTX "${CLASSES}\${EXT}\OpenWithProgids" "${PROGID_VIEWER}" ""
  ReadRegStr $0 HKCR "${EXT}" ""
  ${If} $0 == ""
    WriteRegStr SHCTX "${CLASSES}\${EXT}" "" "${PROGID_EDITOR}"
  ${EndIf}
  WriteRegStr SHCTX "${CAPABILITIES_KEY}\FileAssociations" "${EXT}" "${PROGID_EDITOR}"
!macroend

!macro UNREGISTER_EXTENSION EXT
  DeleteRegValue SHCTX "${CLASSES}\${EXT}\OpenWithProgids" "${PROGID_EDITOR}"
  DeleteRegValue SHCTX "${CLASSES}\${EXT}\OpenWithProgids" "${PROGID_VIEWER}"
  DeleteRegKey /ifempty /ifnovalues SHCTX "${CLASSES}\${EXT}\OpenWithProgids"
  ReadRegStr $0 SHCTX "${CLASSES}\${EXT}" ""
  ${If} $0 == "${PROGID_EDITOR}"
    DeleteRegValue SHCTX "${CLASSES}\${EXT}" ""
  ${EndIf}
  DeleteRegKey /ifempty /ifnovalues SHCTX "${CLASSES}\${EXT}"
!macroend

; A ProgID: the file type's name and icon, and the program that opens it.
!macro WRITE_PROGID PROGID EXE
  WriteRegStr SHCTX "${CLASSES}\${PROGID}" "" "${TYPE_NAME}"
  WriteRegStr SHCTX "${CLASSES}\${PROGID}" "FriendlyTypeName" "${TYPE_NAME}"
  WriteRegStr SHCTX "${CLASSES}\${PROGID}\DefaultIcon" "" "$INSTDIR\pitchwright.exe,0"
  WriteRegStr SHCTX "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\${EXE}" "%1"'
!macroend

; How "Open with" names a program and which types it lists it for.
!macro WRITE_APPLICATION EXE FRIENDLY
  WriteRegStr SHCTX "${CLASSES}\Applications\${EXE}" "FriendlyAppName" "${FRIENDLY}"
  WriteRegStr SHCTX "${CLASSES}\Applications\${EXE}\SupportedTypes" ".tct" ""
  WriteRegStr SHCTX "${CLASSES}\Applications\${EXE}\SupportedTypes" ".pct" ""
  WriteRegStr SHCTX "${CLASSES}\Applications\${EXE}\shell\open\command" "" '"$INSTDIR\${EXE}" "%1"'
!macroend

!macro WRITE_FILE_TYPES
  !insertmacro WRITE_PROGID "${PROGID_EDITOR}" pitchwright.exe
  !insertmacro WRITE_PROGID "${PROGID_VIEWER}" pitchboard.exe
  !insertmacro WRITE_APPLICATION pitchwright.exe "Pitchwright"
  !insertmacro WRITE_APPLICATION pitchboard.exe "Pitchboard"
  WriteRegStr SHCTX "${CAPABILITIES_KEY}" "ApplicationName" "Pitchwright"
  WriteRegStr SHCTX "${CAPABILITIES_KEY}" "ApplicationDescription" \
    "Edits the tactics of Championship Manager 00-01: positions, player instructions, comparison."
  WriteRegStr SHCTX "${CAPABILITIES_KEY}" "ApplicationIcon" "$INSTDIR\pitchwright.exe,0"
  !insertmacro REGISTER_EXTENSION .tct
  !insertmacro REGISTER_EXTENSION .pct
  WriteRegStr SHCTX "Software\RegisteredApplications" "${PRODUCT}" "${CAPABILITIES_KEY}"
  !insertmacro NOTIFY_SHELL
!macroend

!macro REMOVE_FILE_TYPES
  !insertmacro UNREGISTER_EXTENSION .tct
  !insertmacro UNREGISTER_EXTENSION .pct
  DeleteRegKey SHCTX "${CLASSES}\${PROGID_EDITOR}"
  DeleteRegKey SHCTX "${CLASSES}\${PROGID_VIEWER}"
  DeleteRegKey SHCTX "${CLASSES}\Applications\pitchwright.exe"
  DeleteRegKey SHCTX "${CLASSES}\Applications\pitchboard.exe"
  DeleteRegKey /ifempty /ifnovalues SHCTX "${CLASSES}\Applications"
  DeleteRegValue SHCTX "Software\RegisteredApplications" "${PRODUCT}"
  DeleteRegKey /ifempty /ifnovalues SHCTX "Software\RegisteredApplications"
  DeleteRegKey SHCTX "${CAPABILITIES_KEY}"
  ; Software\pitchwright itself stays while it holds anything else: the
  ; programs' settings live beside the capabilities.
  DeleteRegKey /ifempty /ifnovalues SHCTX "Software\${PRODUCT}"
  !insertmacro NOTIFY_SHELL
!macroend

; Explorer re-reads file types and icons (SHCNE_ASSOCCHANGED).
!macro NOTIFY_SHELL
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

; The optional parts' check boxes: what is there now (a modify, an upgrade),
; then /Shortcuts= and /FileTypes= from the command line.
!macro PRESELECT_PARTS SHORTCUTS_SECTION FILETYPES_SECTION
  ${If} $OldVersion != ""
    ${IfNot} ${FileExists} "$SMPROGRAMS\Pitchwright.lnk"
      !insertmacro UnselectSection ${SHORTCUTS_SECTION}
    ${EndIf}
    ReadRegStr $0 SHCTX "${CLASSES}\${PROGID_EDITOR}\shell\open\command" ""
    ${If} $0 == ""
      !insertmacro UnselectSection ${FILETYPES_SECTION}
    ${EndIf}
  ${EndIf}
  !insertmacro OPTION_SELECTS "/Shortcuts=" ${SHORTCUTS_SECTION}
  !insertmacro OPTION_SELECTS "/FileTypes=" ${FILETYPES_SECTION}
!macroend

!macro OPTION_SELECTS OPTION SECTION
  ClearErrors
  ${GetOptions} $Params "${OPTION}" $0
  ${IfNot} ${Errors}
    ${If} $0 == "0"
      !insertmacro UnselectSection ${SECTION}
    ${Else}
      !insertmacro SelectSection ${SECTION}
    ${EndIf}
  ${EndIf}
!macroend

; ---- installer -----------------------------------------------------------------

Section "pitchwright and pitchboard" SecProgram
  SectionIn RO
  ; An installed version (older, the same, or a newer one the user chose to
  ; replace) goes first, by its own uninstaller: its files, shortcuts, file
  ; types and entry; the programs' settings stay, as with every uninstall.
  ${If} $OldDir != ""
    DetailPrint "Replacing ${PRODUCT} $OldVersion in $OldDir"
    ${If} ${FileExists} "$OldDir\uninstall.exe"
      ExecWait '"$OldDir\uninstall.exe" /S /$Mode _?=$OldDir' $0
      DetailPrint "The uninstaller of ${PRODUCT} $OldVersion ended with $0"
      Delete "$OldDir\uninstall.exe"
      RMDir "$OldDir"
    ${EndIf}
  ${EndIf}

  !include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The entry of Apps / Programs and Features.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "VersionMajor" ${VERSION_1}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "VersionMinor" ${VERSION_2}
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Comments" "Editor and viewer for Championship Manager 00-01 tactic files"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pitchwright.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$Mode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S /$Mode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "ModifyPath" '"$INSTDIR\uninstall.exe" /Modify /$Mode'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Start menu shortcuts" SecShortcuts
  !insertmacro WRITE_SHORTCUTS
SectionEnd

Section "Open .tct and .pct files with Pitchwright" SecFileTypes
  !insertmacro WRITE_FILE_TYPES
SectionEnd

; The installed version in the current mode, and the folder to install to:
; /D= first, then the installed one's, then the mode's own.
Function FindInstalled
  ReadRegStr $OldVersion SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
  ReadRegStr $OldDir SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $OldVersion == ""
    StrCpy $OldDir ""
  ${EndIf}
  ${If} $DirGiven != 1
    ${If} $OldDir != ""
      StrCpy $INSTDIR $OldDir
    ${ElseIf} $Mode == "AllUsers"
      StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
    ${Else}
      !insertmacro USER_PROGRAM_FILES $INSTDIR
      StrCpy $INSTDIR "$INSTDIR\${PRODUCT}"
    ${EndIf}
  ${EndIf}

  StrCpy $WelcomeText "This installs ${PRODUCT} ${VERSION}: Pitchwright, the tactic editor for Championship Manager 00-01, and Pitchboard, its viewer.$\r$\n$\r$\nClick Next to continue."
  ${If} $OldVersion != ""
    ${VersionCompare} $OldVersion ${VERSION} $0
    ${If} $0 == 1
      MessageBox MB_YESNO|MB_ICONEXCLAMATION "${PRODUCT} $OldVersion, a newer version, is installed in $OldDir.$\r$\n$\r$\nReplace it with the older ${VERSION}?" /SD IDNO IDYES replace_newer
      SetErrorLevel ${ERROR_PRODUCT_VERSION}
      Quit
      replace_newer:
      StrCpy $WelcomeText "${PRODUCT} $OldVersion is installed. This replaces it with the older ${VERSION}; your settings and tactics stay.$\r$\n$\r$\nClick Next to continue."
    ${ElseIf} $0 == 0
      StrCpy $WelcomeText "${PRODUCT} ${VERSION} is installed already. This installs it again, repairing missing or changed files; your settings and tactics stay.$\r$\n$\r$\nClick Next to continue."
    ${Else}
      StrCpy $WelcomeText "This replaces ${PRODUCT} $OldVersion with ${VERSION}; your settings and tactics stay.$\r$\n$\r$\nClick Next to continue."
    ${EndIf}
  ${EndIf}
FunctionEnd

Function .onInit
  ${GetParameters} $Params
  !insertmacro CHECK_ADMIN
  SetShellVarContext current
  !insertmacro USER_PROGRAM_FILES $UserPrograms
  ; Without InstallDir, only /D= sets the folder before this point.
  StrCpy $DirGiven 0
  ${If} $INSTDIR != ""
    StrCpy $DirGiven 1
  ${EndIf}

  ; For all users when started as administrator, unless only the
  ; administrator's own per-user install is there: that one is upgraded.
  ${If} $IsAdmin == 1
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $0 == ""
    ${AndIf} $1 != ""
      !insertmacro SET_MODE CurrentUser
    ${Else}
      !insertmacro SET_MODE AllUsers
    ${EndIf}
  ${Else}
    !insertmacro SET_MODE CurrentUser
  ${EndIf}
  ClearErrors
  ${GetOptions} $Params "/CurrentUser" $0
  ${IfNot} ${Errors}
    !insertmacro SET_MODE CurrentUser
  ${EndIf}
  ClearErrors
  ${GetOptions} $Params "/AllUsers" $0
  ${IfNot} ${Errors}
    ${If} $IsAdmin != 1
      ${If} $DirGiven == 1
        !insertmacro RELAUNCH_ELEVATED "/D=$INSTDIR"
      ${Else}
        !insertmacro RELAUNCH_ELEVATED ""
      ${EndIf}
    ${EndIf}
    !insertmacro SET_MODE AllUsers
  ${EndIf}

  Call FindInstalled
  !insertmacro PRESELECT_PARTS ${SecShortcuts} ${SecFileTypes}
FunctionEnd

; Who to install for: asked only of an administrator (anyone else installs
; for themselves).
Function ModePageShow
  ${If} $IsAdmin != 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Choose users" "Choose for whom to install ${PRODUCT}."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 24u "Install ${PRODUCT} for anyone who uses this computer, or only for you:"
  Pop $0
  ${NSD_CreateRadioButton} 10u 30u -10u 12u "&Anyone who uses this computer (in $PROGRAMFILES64)"
  Pop $ModePage.All
  ${NSD_CreateRadioButton} 10u 46u -10u 12u "&Only for me (in $UserPrograms)"
  Pop $ModePage.Current
  ${If} $Mode == "AllUsers"
    ${NSD_Check} $ModePage.All
  ${Else}
    ${NSD_Check} $ModePage.Current
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ModePageLeave
  ${NSD_GetState} $ModePage.All $0
  ${If} $0 == ${BST_CHECKED}
    !insertmacro SET_MODE AllUsers
  ${Else}
    !insertmacro SET_MODE CurrentUser
  ${EndIf}
  Call FindInstalled
FunctionEnd

; Pitchwright started by Explorer, as the user: not with the rights an
; installer for all users was given.
Function StartEditor
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\pitchwright.exe"'
FunctionEnd

; An installed version decides the folder: its own.
Function DirectoryPagePre
  ${If} $OldDir != ""
  ${AndIf} $DirGiven != 1
    Abort
  ${EndIf}
FunctionEnd

; ---- uninstaller ---------------------------------------------------------------

; Modifying: a checked part is written (again), a cleared one removed, by
; the last section, as an unchecked section does not run.
Section "un.Start menu shortcuts" UnSecShortcuts
  ${If} $ModifyMode == 1
    !insertmacro WRITE_SHORTCUTS
  ${EndIf}
SectionEnd

Section "un.Open .tct and .pct files with Pitchwright" UnSecFileTypes
  ${If} $ModifyMode == 1
    !insertmacro WRITE_FILE_TYPES
  ${EndIf}
SectionEnd

Section "-un.Program"
  ${If} $ModifyMode == 1
    ${IfNot} ${SectionIsSelected} ${UnSecShortcuts}
      !insertmacro REMOVE_SHORTCUTS
    ${EndIf}
    ${IfNot} ${SectionIsSelected} ${UnSecFileTypes}
      !insertmacro REMOVE_FILE_TYPES
    ${EndIf}
  ${Else}
    !insertmacro REMOVE_SHORTCUTS
    !insertmacro REMOVE_FILE_TYPES
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ; The per-user programs folder, when the install made it and it is empty now.
    ${If} $Mode == "CurrentUser"
      !insertmacro USER_PROGRAM_FILES $1
      ${GetParent} "$INSTDIR" $0
      ${If} $0 == $1
        RMDir "$1"
      ${EndIf}
    ${EndIf}
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ; A user's own list of uninstall entries is made by the first program
    ; installed for that user alone; the machine's list stays, even empty.
    ${If} $Mode == "CurrentUser"
      DeleteRegKey /ifempty /ifnovalues HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
    ${EndIf}
  ${EndIf}
SectionEnd

Function un.onInit
  ${GetParameters} $Params
  !insertmacro CHECK_ADMIN
  ; The mode the entry names; without one, the mode whose entry points here.
  ClearErrors
  ${GetOptions} $Params "/AllUsers" $0
  ${IfNot} ${Errors}
    !insertmacro SET_MODE AllUsers
  ${Else}
    ClearErrors
    ${GetOptions} $Params "/CurrentUser" $0
    ${IfNot} ${Errors}
      !insertmacro SET_MODE CurrentUser
    ${Else}
      ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
      ${If} $0 == $INSTDIR
        !insertmacro SET_MODE AllUsers
      ${Else}
        !insertmacro SET_MODE CurrentUser
      ${EndIf}
    ${EndIf}
  ${EndIf}
  ${If} $Mode == "AllUsers"
  ${AndIf} $IsAdmin != 1
    !insertmacro RELAUNCH_ELEVATED "_?=$INSTDIR"
  ${EndIf}

  StrCpy $ModifyMode 0
  ClearErrors
  ${GetOptions} $Params "/Modify" $0
  ${IfNot} ${Errors}
    StrCpy $ModifyMode 1
    ; The work page closes by itself: its texts speak of uninstalling.
    SetAutoClose true
    StrCpy $OldVersion ${VERSION}
    !insertmacro PRESELECT_PARTS ${UnSecShortcuts} ${UnSecFileTypes}
  ${EndIf}
FunctionEnd

Function un.ModifyPageShow
  GetDlgItem $0 $HWNDPARENT 1
  SendMessage $0 ${WM_SETTEXT} 0 "STR:&Modify"
FunctionEnd

Function un.WorkPageShow
  ${If} $ModifyMode == 1
    !insertmacro MUI_HEADER_TEXT "Modifying ${PRODUCT}" "Adding and removing the parts you chose."
  ${EndIf}
FunctionEnd

Function un.SkipWhenModifying
  ${If} $ModifyMode == 1
    Abort
  ${EndIf}
FunctionEnd

Function un.SkipUnlessModifying
  ${If} $ModifyMode != 1
    Abort
  ${EndIf}
FunctionEnd
