/* Runs a Windows program as a standard user would: with this process's token
 * less the rights of the Administrators group (kept as a deny-only group, as
 * UAC does for an administrator who has not elevated). Waits for it and ends
 * with its exit code.
 *   run-as-standard-user.exe PROGRAM [ARGUMENTS...]
 * Under Wine every program holds an administrator's token; the installer's
 * tests use this to install as a user without those rights. */
#include <windows.h>
#include <stdio.h>

int main(void) {
    /* The rest of the command line after this program's own name. */
    const wchar_t *rest = GetCommandLineW();
    if (*rest == L'"') {
        for (++rest; *rest && *rest != L'"'; ++rest) {}
        if (*rest) ++rest;
    } else {
        while (*rest && *rest != L' ' && *rest != L'\t') ++rest;
    }
    while (*rest == L' ' || *rest == L'\t') ++rest;
    if (!*rest) {
        fprintf(stderr, "usage: run-as-standard-user.exe PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    wchar_t *command = _wcsdup(rest);  /* CreateProcess may write to it */

    HANDLE token = NULL, restricted = NULL;
    BYTE admins[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof admins;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &token) ||
        !CreateWellKnownSid(WinBuiltinAdministratorsSid, NULL, admins, &size)) {
        fprintf(stderr, "run-as-standard-user: no token (error %lu)\n", GetLastError());
        return 2;
    }
    SID_AND_ATTRIBUTES deny = {admins, 0};
    if (!CreateRestrictedToken(token, 0, 1, &deny, 0, NULL, 0, NULL, &restricted)) {
        fprintf(stderr, "run-as-standard-user: no restricted token (error %lu)\n", GetLastError());
        return 2;
    }
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION process;
    if (!CreateProcessAsUserW(restricted, NULL, command, NULL, NULL, FALSE, 0, NULL, NULL,
                              &startup, &process)) {
        fprintf(stderr, "run-as-standard-user: cannot start %ls (error %lu)\n", command, GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 2;
    GetExitCodeProcess(process.hProcess, &code);
    return (int)code;
}
