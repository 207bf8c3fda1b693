/*
 * Describes the program's four commands as data and turns a parsed command line into the request
 * that each windowless job takes. The table functions give each command its options, value checks,
 * file counts, rules and messages. Once a line has been parsed, the RequestFrom functions look
 * values up under the same name constants and rely on the table's checks instead of repeating
 * them. A number that was not given leaves the request's own default in place. A new option
 * therefore needs a row in the table and a line in the matching request function.
 */
#include "editor/PitchwrightCommandLine.h"
#include "editor/pitch/AnimationPlan.h"
#include "platform/TacticFileLayout.h"

namespace pitchwright_command_line {
namespace {

using command_line_export::ExportKind;
using platform::CommandLineOption;
using Role = platform::CommandLineOption::Role;

// Option names without their dashes, as the table, the rules and the request functions share them.
// The usage lines, help texts and messages spell the names out by hand, so renaming an option
// means changing those strings as well.
const QString kExportSheet = QStringLiteral("export-sheet");
const QString kExportPicture = QStringLiteral("export-picture");
const QString kText = QStringLiteral("text");
// Used by two commands, the exports and the catalogue, each with its own row and help text. The
// same holds for kWithoutBall.
const QString kZone = QStringLiteral("zone");
const QString kWithoutBall = QStringLiteral("without-ball");
const QString kSecond = QStringLiteral("second");
const QString kOpponent = QStringLiteral("opponent");
const QString kForum = QStringLiteral("forum");
// The same text as kShareCodeCommand but another thing: this names the option a user types, that
// one the command in the table. kCatalogue and kCatalogueCommand are such a pair too.
const QString kShareCode = QStringLiteral("share-code");
const QString kFromShareCode = QStringLiteral("from-share-code");
const QString kReplace = QStringLiteral("replace");
const QString kBall = QStringLiteral("ball");
const QString kExportAnimation = QStringLiteral("export-animation");
const QString kRoute = QStringLiteral("route");
const QString kPossession = QStringLiteral("possession");
const QString kStepMs = QStringLiteral("step-ms");
const QString kHoldMs = QStringLiteral("hold-ms");
const QString kCatalogue = QStringLiteral("catalogue");

// The plain start with a window: it has no options of its own here, just files. The closing 2
// matches the two files of the usage line. By the sizes in the text, the later edition's trailer
// is 1476 - 1461 = 15 bytes.
platform::CommandLineCommand WindowCommand() {
    return platform::ProgramCommand(
        QStringLiteral("[MAIN.tct [SECOND.tct]]"),
        QStringLiteral("Edit a Championship Manager tactic (MAIN.tct), optionally beside a second one: the\n"
                       "tactic files of the 00-01 edition (1461 bytes) and of the 01-02 edition (1476 bytes,\n"
                       "the same 1461 bytes and a trailer, kept as it is)."),
        2);
}

// The four exports are options with Role::Choice that compete with each other: none given ends
// with the noChoice message, two with secondChoice. The one chosen later decides the request's
// kind in ExportRequestFrom. A single plain file is taken, the main tactic, so a second tactic has
// to come through --second and cannot simply be added at the end as it can for the window.
platform::CommandLineCommand ExportCommand() {
    // Starts with a space because it is joined to an option name, as in "--export-sheet needs the
    // file to write". Each output option uses the joined text twice: for a value left out, and for
    // one given but empty.
    const QString needsOutput = QStringLiteral(" needs the file to write");
    // Complete with its option name, since one option uses it, again for both the missing and the
    // empty value.
    const QString needsSecond = QStringLiteral("--second needs a tactic file");
    // Designated initialisers have to keep the order in which the struct declares its members, so
    // a new entry cannot go just anywhere. The numeric limits come from constants, while the
    // messages repeat them as digits: changing kZoneCount or a limit means editing the texts too.
    // Where a rule lists several options on its right, one of them is enough: --second is accepted
    // with a sheet, a picture or an animation, and refused with --text. Options that would have no
    // effect, such as --zone with an animation, are refused rather than ignored.
    return {
        .name = kExportCommand,
        .usage = {QStringLiteral("--export-sheet OUT.pdf|OUT.png [--second SECOND.tct [--opponent]] MAIN.tct"),
                  QStringLiteral("--export-picture OUT.png [--zone N] [--without-ball] [--ball] "
                                 "[--second SECOND.tct [--opponent]] MAIN.tct"),
                  QStringLiteral("--export-animation OUT.gif [--route N] [--possession] "
                                 "[--second SECOND.tct [--opponent]] [--step-ms M] [--hold-ms H] MAIN.tct"),
                  QStringLiteral("--text [--forum] [--zone N] [--without-ball] MAIN.tct")},
        .heading = QStringLiteral("Exports, without a window (the tactic files are only read):"),
        .helpColumn = 35,
        .footer = QStringLiteral("Exit status: 0 done, 1 a file could not be read or written, 2 wrong options.\n"),
        .options =
            {
                // Listed with the program's own options, not again here.
                {.names = {QStringLiteral("h"), QStringLiteral("help")}, .role = Role::Help},
                {.names = {kExportSheet},
                 .valueName = QStringLiteral("OUT.pdf|OUT.png"),
                 .help = QStringLiteral("the tactic sheet: one page with the whole tactic"),
                 .role = Role::Choice,
                 .missingValue = QStringLiteral("--export-sheet") + needsOutput,
                 .checkValue = platform::NotEmpty(QStringLiteral("--export-sheet") + needsOutput)},
                {.names = {kExportPicture},
                 .valueName = QStringLiteral("OUT.png"),
                 .help = QStringLiteral("the pitch of one zone as the editor draws it"),
                 .role = Role::Choice,
                 .missingValue = QStringLiteral("--export-picture") + needsOutput,
                 .checkValue = platform::NotEmpty(QStringLiteral("--export-picture") + needsOutput)},
                {.names = {kExportAnimation},
                 .valueName = QStringLiteral("OUT.gif"),
                 .help = QStringLiteral("the players following the ball along a route, an animated GIF"),
                 .role = Role::Choice,
                 .missingValue = QStringLiteral("--export-animation") + needsOutput,
                 .checkValue = platform::NotEmpty(QStringLiteral("--export-animation") + needsOutput)},
                {.names = {kText},
                 .help = QStringLiteral("the tactic as text on standard output"),
                 .role = Role::Choice},
                {.names = {kForum}, .help = QStringLiteral("with --text: laid out for forum posts")},
                {.names = {kZone},
                 .valueName = QStringLiteral("N"),
                 .help = QStringLiteral("the zone 1-12 (default 6)"),
                 .missingValue = QStringLiteral("--zone needs a number from 1 to 12"),
                 .checkValue =
                     platform::WholeNumberIn(1, tactic_file::kZoneCount, QStringLiteral("--zone takes a number from 1 to 12, not '%1'"))},
                {.names = {kWithoutBall}, .help = QStringLiteral("the positions without the ball")},
                {.names = {kBall}, .help = QStringLiteral("with --export-picture: draw the ball in the zone")},
                {.names = {kRoute},
                 .valueName = QStringLiteral("N"),
                 .help = QStringLiteral("the route 1-8 as in View > Play Route (default 1)"),
                 .missingValue = QStringLiteral("--route needs a number from 1 to 8"),
                 .checkValue = platform::WholeNumberIn(1, ball_glide::kPlayRouteCount,
                                                       QStringLiteral("--route takes a number from 1 to 8, not '%1'"))},
                {.names = {kPossession},
                 .help = QStringLiteral("each zone with the ball, then without it")},
                {.names = {kStepMs},
                 .valueName = QStringLiteral("M"),
                 .help = QStringLiteral("the glide's time in ms, 0-10000 (default 250)"),
                 .missingValue = QStringLiteral("--step-ms needs a number from 0 to 10000"),
                 .checkValue = platform::WholeNumberIn(animation_plan::kMinStepMilliseconds,
                                                       animation_plan::kMaxStepMilliseconds,
                                                       QStringLiteral("--step-ms takes a number from 0 to 10000, not '%1'"))},
                {.names = {kHoldMs},
                 .valueName = QStringLiteral("H"),
                 .help = QStringLiteral("the pause on each zone in ms, 20-60000 (default 1000)"),
                 .missingValue = QStringLiteral("--hold-ms needs a number from 20 to 60000"),
                 .checkValue = platform::WholeNumberIn(animation_plan::kMinHoldMilliseconds,
                                                       animation_plan::kMaxHoldMilliseconds,
                                                       QStringLiteral("--hold-ms takes a number from 20 to 60000, not '%1'"))},
                {.names = {kSecond},
                 .valueName = QStringLiteral("SECOND.tct"),
                 .help = QStringLiteral("draw a second tactic over the main one"),
                 .missingValue = needsSecond,
                 .checkValue = platform::NotEmpty(needsSecond)},
                {.names = {kOpponent}, .help = QStringLiteral("with --second: draw it as the opponent")},
            },
        .minFiles = 1,
        .maxFiles = 1,
        .tooFewFiles = QStringLiteral("the main tactic file is missing"),
        .noChoice = QStringLiteral("no export asked for"),
        .secondChoice = QStringLiteral("only one export at a time"),
        .rules =
            {
                platform::Needs({kOpponent}, {kSecond}, QStringLiteral("--opponent needs --second")),
                platform::Needs({kForum}, {kText}, QStringLiteral("--forum goes with --text")),
                platform::Needs({kSecond}, {kExportSheet, kExportPicture, kExportAnimation},
                                QStringLiteral("--second goes with --export-sheet, --export-picture or --export-animation")),
                platform::Needs({kBall}, {kExportPicture}, QStringLiteral("--ball goes with --export-picture")),
                platform::Needs({kRoute, kPossession, kStepMs, kHoldMs}, {kExportAnimation},
                                QStringLiteral("--route, --possession, --step-ms and --hold-ms go with --export-animation")),
                platform::Excludes(
                    {kZone, kWithoutBall}, {kExportAnimation},
                    QStringLiteral("the animation follows a route: --zone and --without-ball do not apply")),
                platform::Excludes(
                    {kZone, kWithoutBall}, {kExportSheet},
                    QStringLiteral("the sheet shows every zone: --zone and --without-ball do not apply")),
                platform::ValueEndsWith(kExportPicture, {QStringLiteral(".png")},
                                        QStringLiteral("the picture is a PNG file: its name ends in .png")),
                platform::ValueEndsWith(kExportAnimation, {QStringLiteral(".gif")},
                                        QStringLiteral("the animation is a GIF file: its name ends in .gif")),
                platform::ValueEndsWith(
                    kExportSheet, {QStringLiteral(".png"), QStringLiteral(".pdf")},
                    QStringLiteral("the sheet is a PDF or PNG file: its name ends in .pdf or .png")),
            },
    };
}

// The one plain argument has two meanings: the tactic file for --share-code, the code itself for
// --from-share-code, where it may be left out. A common minimum cannot express that, so minFiles
// is 0 and the last rule asks for the file in the first case alone.
platform::CommandLineCommand ShareCodeCommand() {
    // One text for both ways of giving no output name: the value left out, or an empty one.
    const QString needsOutput = QStringLiteral("--from-share-code needs the file to write");
    return {
        .name = kShareCodeCommand,
        .usage = {QStringLiteral("--share-code MAIN.tct"), QStringLiteral("--from-share-code OUT.tct [--replace] [CODE]")},
        .heading = QStringLiteral("Share codes, without a window (a code left out is read from standard input):"),
        .helpColumn = 35,
        .footer = QStringLiteral("Exit status: 0 done, 1 a file or the code could not be read or written, 2 wrong options.\n"),
        .options =
            {
                {.names = {QStringLiteral("h"), QStringLiteral("help")}, .role = Role::Help},
                {.names = {kShareCode},
                 .help = QStringLiteral("the tactic's share code on standard output"),
                 .role = Role::Choice},
                {.names = {kFromShareCode},
                 .valueName = QStringLiteral("OUT.tct"),
                 .help = QStringLiteral("the tactic a share code carries, written to OUT.tct"),
                 .role = Role::Choice,
                 .missingValue = needsOutput,
                 .checkValue = platform::NotEmpty(needsOutput)},
                {.names = {kReplace}, .help = QStringLiteral("with --from-share-code: replace OUT.tct if it exists")},
            },
        .minFiles = 0,
        .maxFiles = 1,
        .noChoice = QStringLiteral("no share code asked for"),
        .secondChoice = QStringLiteral("only one share code at a time"),
        .rules =
            {
                platform::Needs({kReplace}, {kFromShareCode}, QStringLiteral("--replace goes with --from-share-code")),
                {.broken = [](const platform::CommandLineResult& command) {
                     // With --share-code and no argument this is true and the line is refused.
                     // With --from-share-code OUT.tct and no argument it is false, and the code is
                     // read from standard input.
                     return command.choice == kShareCode && command.files.isEmpty();
                 },
                 .problem = QStringLiteral("the main tactic file is missing")},
            },
    };
}

// The folder goes through the same count as files do: exactly one plain argument, which
// CatalogueRequestFrom then reads as the folder. The request gets no separate format, so the
// ending of the output name is what tells PDF, PNG and CSV apart, and the rule turns other endings
// away before any work starts.
platform::CommandLineCommand CatalogueCommand() {
    // Serves the missing and the empty value alike.
    const QString needsOutput = QStringLiteral("--catalogue needs the file to write");
    return {
        .name = kCatalogueCommand,
        .usage = {QStringLiteral("--catalogue OUT.pdf|OUT.png|OUT.csv [--zone N] [--without-ball] DIR")},
        .heading = QStringLiteral("A folder's catalogue, without a window (the folder is only read):"),
        .helpColumn = 40,
        .footer = QStringLiteral("Exit status: 0 done, 1 the folder could not be read or a file written, 2 wrong "
                                 "options.\n"),
        .options =
            {
                {.names = {QStringLiteral("h"), QStringLiteral("help")}, .role = Role::Help},
                {.names = {kCatalogue},
                 .valueName = QStringLiteral("OUT.pdf|OUT.png|OUT.csv"),
                 .help = QStringLiteral("thumbnails 12 to a page, or a CSV row per file"),
                 .role = Role::Choice,
                 .missingValue = needsOutput,
                 .checkValue = platform::NotEmpty(needsOutput)},
                {.names = {kZone},
                 .valueName = QStringLiteral("N"),
                 .help = QStringLiteral("the thumbnails' zone 1-12 (default 6)"),
                 .missingValue = QStringLiteral("--zone needs a number from 1 to 12"),
                 .checkValue = platform::WholeNumberIn(1, tactic_file::kZoneCount,
                                                       QStringLiteral("--zone takes a number from 1 to 12, not '%1'"))},
                {.names = {kWithoutBall}, .help = QStringLiteral("the thumbnails' positions without the ball")},
            },
        .minFiles = 1,
        .maxFiles = 1,
        .tooFewFiles = QStringLiteral("the folder to list is missing"),
        .noChoice = QStringLiteral("no catalogue asked for"),
        .secondChoice = QStringLiteral("only one catalogue at a time"),
        .rules = {platform::ValueEndsWith(
            kCatalogue, {QStringLiteral(".pdf"), QStringLiteral(".png"), QStringLiteral(".csv")},
            QStringLiteral("the catalogue is a PDF, PNG or CSV file: its name ends in .pdf, .png or .csv"))},
    };
}

}  // namespace

// Builds the whole table anew on each call. PITCHWRIGHT_VERSION has to expand to a string literal,
// because QStringLiteral forms its text at compile time. A command added here also needs a request
// function, and its caller has to pick that function by the command's name.
platform::CommandLineSyntax PitchwrightSyntax() {
    return {QStringLiteral("pitchwright"),
            QStringLiteral(PITCHWRIGHT_VERSION),
            {WindowCommand(), ExportCommand(), ShareCodeCommand(), CatalogueCommand()}};
}

// Expects a result of kShareCodeCommand that passed the table's rules. It does not check the
// command's name: whatever is not --share-code is treated as --from-share-code.
share_code_command::ShareCodeRequest ShareCodeRequestFrom(const platform::CommandLineResult& command) {
    share_code_command::ShareCodeRequest request;
    if (command.choice == kShareCode) {
        request.direction = share_code_command::Direction::ToCode;
        // QList's value(0) gives an empty string for an empty list where at(0) would be out of
        // range. Here the table's own rule has already made sure of a file.
        request.tacticFile = command.files.value(0);
    } else {
        request.direction = share_code_command::Direction::FromCode;
        // In this direction the tactic file is the one to write, and it comes from the option's
        // value; above it is the one to read and comes from the plain argument.
        request.tacticFile = command.Value(kFromShareCode);
        // Kept apart from the code because the text alone cannot tell the cases: an empty argument
        // and no argument both give an empty code, but only the first counts as given.
        request.codeGiven = !command.files.isEmpty();
        request.code = command.files.value(0);
        // Read in this branch alone, as the table refuses --replace without --from-share-code.
        request.replace = command.IsSet(kReplace);
    }
    return request;
}

// Expects a result of kCatalogueCommand. The output name and the folder are certain to be there,
// since the table demands the choice, a value that is not empty and one plain argument.
library_catalogue::CatalogueRequest CatalogueRequestFrom(const platform::CommandLineResult& command) {
    library_catalogue::CatalogueRequest request;
    request.output = command.Value(kCatalogue);
    request.folder = command.files.value(0);
    // Passed on as typed, 1 to 12, not as an index: --zone 6 gives 6, while PitchViewState holds
    // the same zone as 5. The table has checked the number, so toInt needs no failure test here.
    if (command.IsSet(kZone)) request.zone = command.Value(kZone).toInt();
    // The option is the negative of the field: leaving it out means the positions with the ball.
    request.withBall = !command.IsSet(kWithoutBall);
    return request;
}

// Expects a result of kExportCommand. Fields are filled without asking whether they suit the kind,
// because the table's rules have already refused options that do not go together.
command_line_export::ExportRequest ExportRequestFrom(const platform::CommandLineResult& command) {
    command_line_export::ExportRequest request;
    // Text is what remains when no other name matches, so a new export without its own arm here
    // would silently run as a text export.
    request.kind = command.choice == kExportSheet     ? ExportKind::Sheet
                   : command.choice == kExportPicture   ? ExportKind::Picture
                   : command.choice == kExportAnimation ? ExportKind::Animation
                                                        : ExportKind::Text;
    // The choice is itself the name of the option that carries the output file, so one lookup
    // serves three kinds: for --export-picture a.png it is "export-picture", whose value is a.png.
    // Text goes to standard output and its option takes no value.
    if (request.kind != ExportKind::Text) request.output = command.Value(command.choice);
    request.mainFile = command.files.value(0);
    request.secondFile = command.Value(kSecond);
    // Tested first because an option left out has no number to convert, and the request's default
    // zone should stay. The number keeps the file's counting from 1.
    if (command.IsSet(kZone)) request.zone = command.Value(kZone).toInt();
    request.withBall = !command.IsSet(kWithoutBall);
    request.opponent = command.IsSet(kOpponent);
    request.forum = command.IsSet(kForum);
    request.ball = command.IsSet(kBall);
    // Users count routes from 1, the enum from 0: --route 3 becomes the PlayRoute of value 2, and
    // the range 1 to 8 becomes 0 to 7. The enum's order therefore has to stay that of the View
    // menu. Without the test, a text that is no number would convert to 0 and end up as -1.
    if (command.IsSet(kRoute))
        request.animation.route = static_cast<ball_glide::PlayRoute>(command.Value(kRoute).toInt() - 1);
    request.animation.possession = command.IsSet(kPossession);
    // Asks whether the option was given, not whether the number is nonzero, since --step-ms 0 is a
    // valid wish. The default stays when it is left out, and likewise for the pause below.
    if (command.IsSet(kStepMs)) request.animation.stepMilliseconds = command.Value(kStepMs).toInt();
    if (command.IsSet(kHoldMs)) request.animation.holdMilliseconds = command.Value(kHoldMs).toInt();
    return request;
}

}  // namespace pitchwright_command_line
