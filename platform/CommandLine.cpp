#include "platform/CommandLine.h"

#include <utility>

namespace platform {
namespace {

constexpr int kUsageErrorStatus = 2;

CommandLineResult Exit(QString text, bool toStandardError, int status) {
    CommandLineResult result;
    result.action = CommandLineResult::Action::Exit;
    result.text = std::move(text);
    result.toStandardError = toStandardError;
    result.exitStatus = status;
    return result;
}

QString HelpText(const CommandLineSyntax& syntax) {
    QString text = UsageLine(syntax) + QLatin1Char('\n');
    if (!syntax.summary.isEmpty()) text += syntax.summary + QLatin1Char('\n');
    text += QStringLiteral(
        "\n"
        "Options:\n"
        "  -h, --help     show this help and exit\n"
        "  --version      show the version and exit\n");
    return text + syntax.moreHelp;
}

CommandLineResult UsageError(const CommandLineSyntax& syntax, const QString& problem) {
    return Exit(syntax.programName + QStringLiteral(": ") + problem + QLatin1Char('\n') +
                    UsageLine(syntax) + QLatin1Char('\n') + QStringLiteral("Try '") +
                    syntax.programName + QStringLiteral(" --help' for more information.\n"),
                true, kUsageErrorStatus);
}

}  // namespace

QString UsageLine(const CommandLineSyntax& syntax) {
    return QStringLiteral("Usage: ") + syntax.programName + QLatin1Char(' ') + syntax.usage;
}

CommandLineResult ParseCommandLine(const QStringList& arguments, const CommandLineSyntax& syntax) {
    QStringList files;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        const bool looksLikeOption =
            !optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
        if (!looksLikeOption) {
            files << argument;
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            return Exit(HelpText(syntax), false, 0);
        } else if (argument == QLatin1String("--version")) {
            return Exit(syntax.programName + QLatin1Char(' ') + syntax.version + QLatin1Char('\n'),
                        false, 0);
        } else {
            return UsageError(syntax, QStringLiteral("unknown option '") + argument +
                                          QLatin1Char('\''));
        }
    }
    if (files.size() > syntax.maxFiles) return UsageError(syntax, QStringLiteral("too many files"));
    CommandLineResult result;
    result.files = files;
    return result;
}

}  // namespace platform
