#include "platform/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <utility>

namespace platform {
namespace {

constexpr int kUsageErrorStatus = 2;

using Role = CommandLineOption::Role;

CommandLineResult Exit(QString text, bool toStandardError, int status) {
    CommandLineResult result;
    result.action = CommandLineResult::Action::Exit;
    result.text = std::move(text);
    result.toStandardError = toStandardError;
    result.exitStatus = status;
    return result;
}

// How an option's name is written: "-h" for one letter, "--help" for more.
QString Spelling(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

bool LooksLikeOption(const QString& argument) {
    return argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
}

// The option of `command` that `argument` writes exactly, or none.
const CommandLineOption* SpelledOption(const CommandLineCommand& command, const QString& argument) {
    for (const CommandLineOption& option : command.options)
        for (const QString& name : option.names)
            if (argument == Spelling(name)) return &option;
    return nullptr;
}

// The option of `command` with the name `name`, or none.
const CommandLineOption* NamedOption(const CommandLineCommand& command, const QString& name) {
    for (const CommandLineOption& option : command.options)
        if (option.names.contains(name)) return &option;
    return nullptr;
}

// The command the arguments choose: the first further command one of whose
// Choice options is written among the arguments before "--"; else the
// program's own (0).
qsizetype ChosenCommand(const QStringList& arguments, const CommandLineSyntax& syntax) {
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--")) break;
        for (qsizetype i = 1; i < syntax.commands.size(); ++i) {
            const CommandLineOption* option = SpelledOption(syntax.commands[i], argument);
            if (option != nullptr && option->role == Role::Choice) return i;
        }
    }
    return 0;
}

// QCommandLineParser takes spellings that this command line refuses
// ("--zone=3", "-help" for --help, "--h" for -h), so the arguments are
// screened first: the index of the first argument before "--" that looks
// like an option but writes none of the command's options exactly, or -1.
// An option's value is skipped whatever it looks like, as Qt skips it.
qsizetype FirstUnknownOption(const QStringList& arguments, const CommandLineCommand& command) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) return -1;
        if (!LooksLikeOption(argument)) continue;
        const CommandLineOption* option = SpelledOption(command, argument);
        if (option == nullptr) return i;
        if (!option->valueName.isEmpty()) ++i;
    }
    return -1;
}

QString UsageBlock(const QString& program, const CommandLineCommand& command) {
    QString text;
    for (qsizetype i = 0; i < command.usage.size(); ++i)
        text += (i == 0 ? QStringLiteral("Usage: ") : QString(7, QLatin1Char(' '))) + program +
                QLatin1Char(' ') + command.usage[i] + QLatin1Char('\n');
    return text;
}

// The heading, one line per listed option ("  -h, --help" and its text from
// the command's column) and the footer.
QString OptionSection(const CommandLineCommand& command) {
    QString text = command.heading + QLatin1Char('\n');
    for (const CommandLineOption& option : command.options) {
        if (option.help.isEmpty()) continue;
        QStringList spellings;
        for (const QString& name : option.names) spellings << Spelling(name);
        QString line = QStringLiteral("  ") + spellings.join(QStringLiteral(", "));
        if (!option.valueName.isEmpty()) line += QLatin1Char(' ') + option.valueName;
        line = line.leftJustified(command.helpColumn - 1) + QLatin1Char(' ');
        text += line + option.help + QLatin1Char('\n');
    }
    return text + command.footer;
}

QString HelpText(const CommandLineSyntax& syntax, qsizetype chosen) {
    const CommandLineCommand& own = syntax.commands.front();
    QString text = UsageBlock(syntax.programName, own);
    if (chosen != 0) {
        const CommandLineCommand& command = syntax.commands[chosen];
        return text + UsageBlock(syntax.programName, command) + QLatin1Char('\n') + OptionSection(command);
    }
    if (!own.summary.isEmpty()) text += own.summary + QLatin1Char('\n');
    text += QLatin1Char('\n') + OptionSection(own);
    for (qsizetype i = 1; i < syntax.commands.size(); ++i)
        text += QLatin1Char('\n') + UsageBlock(syntax.programName, syntax.commands[i]) + QLatin1Char('\n') +
                OptionSection(syntax.commands[i]);
    return text;
}

CommandLineResult UsageError(const CommandLineSyntax& syntax, const CommandLineCommand& command,
                             const QString& problem) {
    return Exit(syntax.programName + QStringLiteral(": ") + problem + QLatin1Char('\n') +
                    UsageBlock(syntax.programName, command) + QStringLiteral("Try '") + syntax.programName +
                    QStringLiteral(" --help' for more information.\n"),
                true, kUsageErrorStatus);
}

bool AnySet(const CommandLineResult& result, const QStringList& names) {
    for (const QString& name : names)
        if (result.IsSet(name)) return true;
    return false;
}

}  // namespace

bool CommandLineResult::IsSet(const QString& name) const { return options.contains(name); }

QString CommandLineResult::Value(const QString& name) const {
    const QStringList values = options.value(name);
    return values.isEmpty() ? QString() : values.last();
}

CommandLineOption HelpOption() {
    return {.names = {QStringLiteral("h"), QStringLiteral("help")},
            .help = QStringLiteral("show this help and exit"),
            .role = Role::Help};
}

CommandLineOption VersionOption() {
    return {.names = {QStringLiteral("version")},
            .help = QStringLiteral("show the version and exit"),
            .role = Role::Version};
}

CommandLineCommand ProgramCommand(const QString& usage, const QString& summary, int maxFiles) {
    return {.name = {},
            .usage = {usage},
            .summary = summary,
            .options = {HelpOption(), VersionOption()},
            .maxFiles = maxFiles};
}

CommandLineSyntax ProgramSyntax(const QString& programName, const QString& version, const QString& usage,
                                const QString& summary, int maxFiles) {
    return {programName, version, {ProgramCommand(usage, summary, maxFiles)}};
}

ValueCheck NotEmpty(const QString& problem) {
    return [problem](const QString& value) { return value.isEmpty() ? problem : QString(); };
}

ValueCheck WholeNumberIn(int low, int high, const QString& problem) {
    return [low, high, problem](const QString& value) {
        bool number = false;
        const int n = value.toInt(&number);
        return number && n >= low && n <= high ? QString() : problem.arg(value);
    };
}

CommandLineRule Needs(const QStringList& options, const QStringList& anyOf, const QString& problem) {
    return {[options, anyOf](const CommandLineResult& result) {
                return AnySet(result, options) && !AnySet(result, anyOf);
            },
            problem};
}

CommandLineRule Excludes(const QStringList& options, const QStringList& others, const QString& problem) {
    return {[options, others](const CommandLineResult& result) {
                return AnySet(result, options) && AnySet(result, others);
            },
            problem};
}

CommandLineRule ValueEndsWith(const QString& option, const QStringList& endings, const QString& problem) {
    return {[option, endings](const CommandLineResult& result) {
                if (!result.IsSet(option)) return false;
                const QString value = result.Value(option);
                for (const QString& ending : endings)
                    if (value.endsWith(ending, Qt::CaseInsensitive)) return false;
                return true;
            },
            problem};
}

QString UsageLine(const CommandLineSyntax& syntax) {
    return QStringLiteral("Usage: ") + syntax.programName + QLatin1Char(' ') +
           syntax.commands.front().usage.front();
}

CommandLineResult ParseCommandLine(const QStringList& arguments, const CommandLineSyntax& syntax) {
    const qsizetype chosen = ChosenCommand(arguments, syntax);
    const CommandLineCommand& command = syntax.commands[chosen];
    const auto problem = [&](const QString& text) { return UsageError(syntax, command, text); };

    // Qt reads the arguments before the first unknown one: everything it
    // finds there comes before that unknown option, in the order written.
    const qsizetype unknown = FirstUnknownOption(arguments, command);
    QCommandLineParser parser;
    // "-abc" is one option named "abc" (not a, b and c); the screen has
    // refused it already, so no spelling of one dash reaches Qt as letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Options after a file still count ("a.tct --help"), as they always have.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const CommandLineOption& option : command.options)
        parser.addOption(option.valueName.isEmpty() ? QCommandLineOption(option.names)
                                                    : QCommandLineOption(option.names, option.help,
                                                                         option.valueName));
    // parse(), not process(): Qt prints nothing and ends nothing. Its own
    // error texts are not used: a missing value shows below as an option
    // found without its value, and the screen takes every other mistake.
    const bool parsed =
        parser.parse(QStringList{syntax.programName} + (unknown < 0 ? arguments : arguments.first(unknown)));

    CommandLineResult result;
    result.command = command.name;
    QHash<const CommandLineOption*, qsizetype> timesSeen;
    for (const QString& name : parser.optionNames()) {
        const CommandLineOption* option = NamedOption(command, name);
        if (option == nullptr) continue;
        const qsizetype occurrence = timesSeen[option]++;
        if (option->role == Role::Help) return Exit(HelpText(syntax, chosen), false, 0);
        if (option->role == Role::Version)
            return Exit(syntax.programName + QLatin1Char(' ') + syntax.version + QLatin1Char('\n'), false, 0);
        if (option->role == Role::Choice) {
            if (!result.choice.isEmpty()) return problem(command.secondChoice);
            result.choice = option->names.last();
        }
        QString value;
        if (!option->valueName.isEmpty()) {
            const QStringList values = parser.values(name);
            if (occurrence >= values.size())
                return problem(!option->missingValue.isEmpty()
                                   ? option->missingValue
                                   : Spelling(option->names.last()) + QStringLiteral(" needs a value"));
            value = values[occurrence];
            if (option->checkValue) {
                const QString wrong = option->checkValue(value);
                if (!wrong.isEmpty()) return problem(wrong);
            }
        }
        for (const QString& each : option->names) result.options[each] << value;
    }
    if (unknown >= 0)
        return problem(QStringLiteral("unknown option '") + arguments[unknown] + QLatin1Char('\''));
    // A missing value has decided above, and the screen takes every other
    // mistake Qt could find; this keeps any that remains from passing silently.
    if (!parsed) return problem(parser.errorText());

    bool hasChoices = false;
    for (const CommandLineOption& option : command.options) hasChoices |= option.role == Role::Choice;
    if (hasChoices && result.choice.isEmpty()) return problem(command.noChoice);
    result.files = parser.positionalArguments();
    if (result.files.size() < command.minFiles) return problem(command.tooFewFiles);
    if (result.files.size() > command.maxFiles) return problem(QStringLiteral("too many files"));
    for (const CommandLineRule& rule : command.rules)
        if (rule.broken(result)) return problem(rule.problem);
    return result;
}

}  // namespace platform
