#include "app/update/update_checker.h"

#include "app/update/update_page.h"
#include "app/update/version.h"
#include "tests/app/update_server.h"
#include "tests/support/process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace std::string_literals;

namespace {

const QString lastCheck = u"orvane.update.lastCheck"_s;
const QString notifiedVersion = u"orvane.update.notifiedVersion"_s;

constexpr double today = 1'790'000'000.25;
constexpr double aDay = 86'400;

QMutex messagesMutex;
QStringList messages;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    const QMutexLocker locker(&messagesMutex);
    messages.append(message);
}

/// What a check has come to.
struct Outcome {
    QStringList announced; ///< message and page
    QList<QByteArray> requests;
    QMap<QString, QVariant> stored;
};

class UpdateTest : public testing::Test {
protected:
    using Then = UpdateServer::Then;

    UpdateTest() {
        for (const char* proxy : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY"})
            qunsetenv(proxy);
        QSettings().clear();
        m_options = optionsFor(m_server);
        UpdateChecker::languageCode = [] {
            return u"en"_s;
        };
        qInstallMessageHandler(keepMessage);
    }

    ~UpdateTest() override {
        qInstallMessageHandler(nullptr);
        EXPECT_EQ(messages.join(u'\n').toStdString(), "");
        messages.clear();
        QSettings().clear();
    }

    UpdateChecker::Options optionsFor(const UpdateServer& server) const {
        return {.name = u"Lumvale"_s,
                .version = u"1.4"_s,
                .folder = server.url(u"/maj/"_s),
                .authorities = m_authority.certificate(),
                .clock = [this] { return platform::Date(platform::Date::duration(m_now)); },
                .delay = 0ms};
    }

    void serve(const QByteArray& answer, Then then = Then::closes) {
        m_server.serve("/maj/lumvale.json", {answer, then});
    }

    void serveUpdate(const QByteArray& version) {
        serve(UpdateServer::ok(R"({"version":")" + version + R"(","page":"https://localhost/get"})"));
    }

    /// Runs a check to its end, which comes long before the time that it has for an answer.
    Outcome check() {
        Outcome outcome;
        QObject owner;
        UpdateChecker::startIfNeeded(
            &owner,
            [&](const UpdateAlert& alert) {
                outcome.announced.append(alert.message + u' ' + alert.page.toString());
            },
            m_options);
        EXPECT_TRUE(QTest::qWaitFor([&] { return owner.children().isEmpty(); }, 5'000));
        outcome.requests = m_server.takeRequests();
        const QSettings settings;
        for (const QString& key : settings.allKeys())
            outcome.stored[key] = settings.value(key);
        return outcome;
    }

    void expectNothing(const Outcome& outcome) {
        EXPECT_EQ(outcome.announced.join(u'\n').toStdString(), "");
        EXPECT_TRUE(outcome.stored.isEmpty());
    }

    const TestAuthority m_authority;
    UpdateServer m_server{m_authority.identity()};
    UpdateChecker::Options m_options;
    double m_now = today;
};

} // namespace

// Before any other here has brought TLS with it.
TEST(UpdateWithoutTls, SaysNothing) {
    const int said = inAnotherProcess([] {
        if (!QSslSocket::setActiveBackend(u"cert-only"_s))
            return -1;
        qInstallMessageHandler(keepMessage);
        QObject owner;
        UpdateChecker::startIfNeeded(&owner, [](const UpdateAlert&) {},
                                     {.folder = QUrl(u"https://localhost/"_s)});
        return QTest::qWaitFor([&] { return owner.children().isEmpty(); }) ? static_cast<int>(messages.size())
                                                                           : -1;
    });
    EXPECT_EQ(said, 0);
}

TEST(IsNewer, ComparesNumbersOfAnyLengthPlaceByPlace) {
    const std::string huge(10'000, '9');
    for (const std::string& line : {"1.10 > 1.9"s,
                                    "1.2.0.1 > 1.2"s,
                                    "2 > 1.9.9"s,
                                    "1.2 > 1.2b"s,
                                    ".1.2. > 1.1"s,
                                    "01.010 > 1.9"s,
                                    "4294967297 > 4294967296"s,
                                    "18446744073709551617 > 2"s,
                                    huge + "0 > " + huge,
                                    huge + ".1 > " + huge,
                                    "1.2 = 1.2.0"s,
                                    "1..2 = 1.2"s,
                                    " = 0"s,
                                    "... = "s,
                                    "007 = 7"s,
                                    "-1 = 0"s,
                                    "+5 = 0"s,
                                    " 5 = 0"s,
                                    "\u0665 = 0"s /* a five in Arabic digits */,
                                    "5\0 = 0"s}) {
        const std::size_t sign = line.find_first_of(">=");
        const std::string version = line.substr(0, sign - 1);
        const std::string than = line.substr(sign + 2);
        EXPECT_EQ(UpdateChecker::isNewer(version, than), line[sign] == '>') << line.substr(0, 40);
        EXPECT_FALSE(UpdateChecker::isNewer(than, version)) << line.substr(0, 40);
    }
}

TEST(AcceptablePage, IsOnTheDomainOrBelowIt) {
    for (const char* page :
         {"https://lumvale.example", "https://lumvale.example/", "HTTPS://LUMVALE.Example/Download?a=%20#b",
          "https://www.lumvale.example/x", "https://a.b.lumvale.example:8443/x", "https://lumvale.example:/x",
          "https://somebody@lumvale.example/", "https://lumvale.example/\x7E@evil.test/"}) {
        const auto accepted = UpdateChecker::acceptablePage(page, u"Lumvale.example"_s);
        ASSERT_TRUE(accepted) << page;
        // The browser gets it as text, and must not find another host there.
        EXPECT_EQ(QUrl::fromEncoded(accepted->toEncoded()).host(), accepted->host()) << page;
        EXPECT_TRUE(accepted->host().endsWith("lumvale.example"_L1)) << page;
    }
    const QByteArray unacceptable =
        "lumvale.example //lumvale.example/ http://lumvale.example/ httpss://lumvale.example/ "
        "file:///lumvale.example javascript:alert(1)//lumvale.example https:lumvale.example "
        "https:///lumvale.example https:// https://evillumvale.example/ https://lumvale.example.evil.test/ "
        "https://lumvale.example./ https://.lumvale.example/ https://lumvale.exampl/ https://example/ "
        "https://lumvale.example@evil.test/ https://lumvale.example:443@evil.test/ "
        "https://evil.test/lumvale.example https://evil.test?.lumvale.example "
        "https://evil.test#.lumvale.example https://evil.test\\.lumvale.example/ "
        "https://evil.test\\@lumvale.example/ https://lumvale.example\\@evil.test/ "
        "https:\\\\lumvale.example/ https://lumvale.example/a\\b https://lumvale.ex\nample/ "
        "https://lumvale.example/\t https://lumvale.example/\x7F https://lumvale%2Eexample/ "
        "https://evil.test%2F.lumvale.example/ https://evil.test%5C.lumvale.example/ "
        "https://lumvale.example:99999/ https://lumvale.example:x/ https://[::1].lumvale.example/ "
        // An ideographic full stop, a full-width l, a Cyrillic a, then what merely isn't plain.
        "https://lumvale\u3002example/ https://\uFF4Cumvale.example/ https://lumv\u0430le.example/ "
        "https://lumvale.example/\u00E9 https://lumvale.example/\xE9";
    for (const QByteArray& page : unacceptable.split(' ')
                                      + QList<QByteArray>{"",
                                                          " https://lumvale.example/",
                                                          "https://lumvale.example/ ",
                                                          "https://lumvale.example/a b",
                                                          {"https://lumvale.example/\0", 25}})
        EXPECT_FALSE(UpdateChecker::acceptablePage(page.toStdString(), u"lumvale.example"_s))
            << page.constData();
    EXPECT_FALSE(UpdateChecker::acceptablePage("https:///", u""_s));
}

TEST(UpdateAlert, SpeaksTheLanguageOfItsCode) {
    const auto message = [](const char* code, const char* version = "1.5") {
        return UpdateChecker::alertIn(QString::fromLatin1(code), u"Lumvale"_s, version, u"1.4"_s, {}).message;
    };
    EXPECT_EQ(message("en"),
              u"Version 1.5 of Lumvale is available. It is free for you. You have version 1.4.");
    EXPECT_EQ(message("sr"), message("srLatin"));
    EXPECT_EQ(message("sr-Cyrl"), message("srCyrillic"));
    EXPECT_NE(message("srLatin"), message("srCyrillic"));
    for (const char* other : {"", "EN", "en-GB", "automatic"})
        EXPECT_EQ(message(other), message("fr")) << other;

    // A version may be any text: shown in one line, in its own order and of a length that can be looked at.
    EXPECT_TRUE(message("en", "1\n\u202E5").contains(u"Version 1\u240A\uFFFD5 of"));
    EXPECT_LT(message("en", std::string(9'000, '7').c_str()).size(), 400);
}

TEST_F(UpdateTest, AnnouncesANewerVersionOnce) {
    const QString message =
        u"Version %1 of Lumvale is available. It is free for you. You have version 1.4. https://localhost/get"_s;
    const struct {
        const char* version;
        QStringList announced;
        QVariant notified;
    } days[]{{"1.5", {message.arg(u"1.5"_s)}, u"1.5"_s},
             {"1.5", {}, u"1.5"_s},
             {"1.5.0", {message.arg(u"1.5.0"_s)}, u"1.5.0"_s}, // another name, whatever it means
             {"1.4", {}, u"1.5.0"_s}};
    for (const auto& [version, announced, notified] : days) {
        serveUpdate(version);
        const Outcome outcome = check();
        EXPECT_EQ(outcome.announced.join(u'\n').toStdString(), announced.join(u'\n').toStdString());
        EXPECT_EQ(outcome.stored, (QMap<QString, QVariant>{{lastCheck, m_now}, {notifiedVersion, notified}}));
        m_now += aDay;
    }
    for (const char* version : {"1.4", "1.4.0", "1.3", "", "1.4b", "no version", "-2", "1.4\\u0000"}) {
        QSettings().clear();
        serveUpdate(version);
        const Outcome outcome = check();
        EXPECT_TRUE(outcome.announced.isEmpty()) << version;
        EXPECT_EQ(outcome.stored, (QMap<QString, QVariant>{{lastCheck, m_now}})) << version;
    }
}

TEST_F(UpdateTest, SendsOneRequestThatTellsOnlyWhichProgramAsks) {
    serveUpdate("1.4");
    const Outcome outcome = check();
    ASSERT_EQ(outcome.requests.size(), 1);
    QStringList lines = QString::fromUtf8(outcome.requests[0]).trimmed().split(u"\r\n"_s);
    std::sort(lines.begin() + 1, lines.end());
    EXPECT_EQ(lines,
              QStringList({u"GET /maj/lumvale.json HTTP/1.1"_s, u"Accept-Encoding: identity"_s,
                           u"Accept-Language: *"_s, u"Cache-Control: no-cache"_s, u"Connection: Keep-Alive"_s,
                           u"Host: localhost:%1"_s.arg(m_options.folder.port()), u"Pragma: no-cache"_s,
                           u"User-Agent: Lumvale"_s}))
        << qPrintable(lines.join(u'\n'));
}

TEST_F(UpdateTest, AsksOnceADay) {
    const struct {
        QVariant stored;
        bool asks;
    } cases[]{{{}, true},
              {today - 86'399, false},
              {today - aDay, true},
              {today - aDay + 0.5, false},
              {0.0, true},
              {today + 1, false},
              {today + 1e9, false},
              {u"yesterday"_s, true},
              {u"nan"_s, true},
              {u"inf"_s, true},
              {u"-inf"_s, true},
              {QStringList{u"1"_s, u"2"_s}, true},
              {QByteArray("\0\xff", 2), true}};
    serveUpdate("1.5");
    for (const auto& [stored, asks] : cases) {
        SCOPED_TRACE(stored.toString().toStdString());
        QSettings().clear();
        if (stored.isValid())
            QSettings().setValue(lastCheck, stored);
        const Outcome outcome = check();
        EXPECT_EQ(outcome.requests.size(), asks);
        EXPECT_EQ(outcome.announced.size(), asks);
        EXPECT_EQ(outcome.stored.value(lastCheck), asks ? QVariant(today) : stored);
    }
    QSettings().clear();
    m_options.name.reset();
    expectNothing(check());
    m_options.name = u"Lum Vale%2F?"_s;
    m_server.serve("/maj/lum%20vale%252f%3F.json", {UpdateServer::ok("{}")});
    EXPECT_EQ(check().requests.size(), 1);
}

TEST_F(UpdateTest, TakesOnlyAnAnswerThatIsWholeAndInOrder) {
    const QByteArray good = R"({"version":"1.5","page":"https://localhost/get"})";
    const auto padded = [&](int size) {
        return good + QByteArray(size - good.size(), ' ');
    };
    const auto chunk = [](const QByteArray& body) {
        return QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n";
    };
    const auto with = [](const QByteArray& page) {
        return R"({"version":"1.5","page":")" + page + R"("})";
    };
    const QByteArray untilTheEnd = "HTTP/1.1 200 OK\r\n\r\n";
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const QByteArray bodiesInDisorder[]{"",
                                        "<html>",
                                        good + good,
                                        '[' + good + ']',
                                        QByteArray(9'999, '['),
                                        R"({"page":"https://localhost/get"})",
                                        R"({"version":"1.5"})",
                                        R"({"version":1.5,"page":"https://localhost/get"})",
                                        R"({"version":"1.5","page":null})",
                                        "{\"a\":\"\xFF\"," + good.mid(1),
                                        good + '\0',
                                        with(R"(https://localhost/\u0000)"),
                                        with("https://lumvale.example/"),
                                        with("http://localhost/"),
                                        with("https://localhost@evil.test/")};
    struct Case {
        QByteArray what;
        QByteArray answer;
        bool isTaken;
        Then then = Then::closes;
    };
    const Case cases[]{
        {"as long as it may be", UpdateServer::ok(padded(9'999)), true},
        {"a byte too long", UpdateServer::ok(padded(10'000)), false},
        {"too long, until the end", untilTheEnd + padded(10'000), false},
        {"in pieces", chunked + chunk(good.left(9)) + chunk(good.mid(9)) + "0\r\n\r\n", true},
        {"the last piece missing", chunked + chunk(good), false},
        {"never ends", untilTheEnd + good, false, Then::goesOn},
        {"never ends, said to be long", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n" + good,
         false, Then::goesOn},
        {"cut", UpdateServer::ok(good).replace("Length: ", "Length: 1"), false},
        {"never ends, said to be packed", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n", false,
         Then::goesOn},
        {"more than was said", UpdateServer::ok(good) + "{}", true},
        {"compressed", "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\n\r\n" + qCompress(good).mid(4),
         false},
        {"created", UpdateServer::ok(good).replace("200 OK", "201 Created"), false},
        {"empty", "HTTP/1.1 204 No Content\r\n\r\n", false},
        {"not found", UpdateServer::ok(good).replace("200 OK", "404 Not Found"), false},
        {"broken", UpdateServer::ok(good).replace("200 OK", "500 Broken"), false},
        {"no http", good, false},
        {"nothing", "", false},
        {"more members", UpdateServer::ok(R"({"a":[{}],)" + good.mid(1)), true},
        {"a NUL in the version", UpdateServer::ok(R"({"version":"1.5.\u0000","page":"https://localhost/"})"),
         true},
        {"a page below", UpdateServer::ok(with("HTTPS://get.LocalHost:8443/x")), true},
        {"cookies", UpdateServer::ok(good).replace("OK\r\n", "OK\r\nSet-Cookie: a=b; Max-Age=9999\r\n"),
         true},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (const QByteArray& body : bodiesInDisorder)
        all.push_back({body.left(60), UpdateServer::ok(body), false});
    for (const auto& [what, answer, isTaken, then] : all) {
        SCOPED_TRACE(what.toStdString());
        QSettings().clear();
        serve(answer, then);
        const Outcome outcome = check();
        EXPECT_GE(outcome.requests.size(), 1);
        EXPECT_FALSE(outcome.requests.join().contains("Cookie"));
        // What lies in the buffers between the two is out of our hands.
        EXPECT_LT(m_server.bytesSent(), 20'000'000);
        EXPECT_EQ(outcome.announced.size(), isTaken);
        EXPECT_EQ(outcome.stored.contains(lastCheck), isTaken);
        EXPECT_EQ(outcome.stored.contains(notifiedVersion), isTaken);
    }
}

TEST_F(UpdateTest, FollowsRedirectionsByHttpsAlone) {
    const QByteArray update = R"({"version":"1.5","page":"https://localhost/get"})";
    m_server.serve("/elsewhere.json", {UpdateServer::ok(update)});
    m_server.serve("/page.json", {UpdateServer::ok(R"({"version":"1.5","page":"https://127.0.0.1/get"})")});
    m_server.serve("/again", {UpdateServer::redirect(m_server.url(u"/again"_s)), Then::fallsSilent});
    QTcpServer open;
    ASSERT_TRUE(open.listen(QHostAddress::LocalHost));
    QUrl inTheClear = m_server.url(u"/elsewhere.json"_s);
    inTheClear.setScheme(u"http"_s);
    inTheClear.setPort(open.serverPort());
    m_server.serve("/slow", {"HTTP/1.1 302 Found\r\nContent-Length: 9\r\nLocation: /elsewhere.json\r\n\r\n",
                             Then::fallsSilent});
    m_server.serve("/down", {UpdateServer::redirect(inTheClear), Then::fallsSilent});
    QTemporaryDir folder;
    QFile file(folder.filePath(u"update.json"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(update) > 0 && file.flush());

    const struct {
        QUrl to;
        int requests;
        bool isTaken;
    } cases[]{{m_server.url(u"/elsewhere.json"_s), 2, true},
              {m_server.url(u"/elsewhere.json"_s, u"127.0.0.1"_s), 2, true},
              {QUrl(u"/elsewhere.json"_s), 2, true},
              {m_server.url(u"/slow"_s), 3, true},
              {m_server.url(u"/page.json"_s, u"127.0.0.1"_s), 2, false},
              {inTheClear, 1, false},
              {m_server.url(u"/down"_s), 2, false},
              {m_server.url(u"/again"_s), 6, false},
              {QUrl::fromLocalFile(file.fileName()), 1, false},
              {QUrl(u"data:application/json,"_s + QString::fromLatin1(update.toPercentEncoding())), 1, false},
              {QUrl(), 1, false}};
    for (const auto& [to, requests, isTaken] : cases) {
        SCOPED_TRACE(to.toString().toStdString());
        QSettings().clear();
        serve(UpdateServer::redirect(to), Then::fallsSilent);
        const Outcome outcome = check();
        EXPECT_EQ(outcome.requests.size(), requests);
        EXPECT_EQ(outcome.announced.size(), isTaken);
        EXPECT_EQ(outcome.stored.contains(lastCheck), isTaken);
        EXPECT_FALSE(open.hasPendingConnections());
    }
}

TEST_F(UpdateTest, AsksOnlyWhomTheAuthoritiesVouchFor) {
    const TestAuthority unknown;
    for (const QSslConfiguration& identity :
         {m_authority.identity(u"DNS:localhost"_s, -1), m_authority.identity(u"DNS:lumvale.example"_s),
          unknown.identity()}) {
        UpdateServer server(identity);
        server.serve("/maj/lumvale.json",
                     {UpdateServer::ok(R"({"version":"1.5","page":"https://localhost/get"})")});
        m_options = optionsFor(server);
        expectNothing(check());
        EXPECT_TRUE(server.takeRequests().isEmpty());
    }
    // Nor does this machine know the tests' own.
    m_options = optionsFor(m_server);
    m_options.authorities.clear();
    serveUpdate("1.5");
    const Outcome outcome = check();
    expectNothing(outcome);
    EXPECT_TRUE(outcome.requests.isEmpty());
}

TEST_F(UpdateTest, GivesUpInTime) {
    EXPECT_EQ(UpdateChecker::Options().timeout, 10s);
    EXPECT_EQ(UpdateChecker::Options().delay, 8s);
    m_options.timeout = 150ms;
    const std::pair<QByteArray, Then> cases[]{
        {"", Then::fallsSilent},
        {"HTTP/1.1 200 OK\r\nX: ", Then::goesOn},
        {"HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n{", Then::fallsSilent},
        {"HTTP/1.1 404 Not Found\r\n\r\n", Then::goesOn},
        {UpdateServer::redirect(m_server.url(u"/silent"_s)), Then::closes},
        {"HTTP/1.1 302 Found\r\nX: ", Then::goesOn}};
    for (const auto& [answer, then] : cases) {
        SCOPED_TRACE(answer.toStdString());
        serve(answer, then);
        expectNothing(check());
    }
}

TEST_F(UpdateTest, CostsNothingWhereNobodyAnswers) {
    QTcpServer silent; // the connection is made, and that is all
    QTcpServer closed;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost) && closed.listen(QHostAddress::LocalHost));
    const QUrl ofSilent(u"https://localhost:%1/maj/"_s.arg(silent.serverPort()));
    const QUrl ofClosed(u"https://localhost:%1/maj/"_s.arg(closed.serverPort()));
    closed.close();
    for (const QUrl& folder : {ofSilent, ofClosed, QUrl(u"https://nobody.invalid/maj/"_s)}) {
        SCOPED_TRACE(folder.toString().toStdString());
        m_options.folder = folder;
        auto owner = std::make_unique<QObject>();
        QElapsedTimer timer;
        timer.start();
        UpdateChecker::startIfNeeded(
            owner.get(), [](const UpdateAlert&) { ADD_FAILURE(); }, m_options);
        EXPECT_LT(timer.elapsed(), 500);
        EXPECT_TRUE(folder != ofSilent || silent.waitForNewConnection(5'000));
        // Whoever ends the program meanwhile doesn't wait either.
        timer.restart();
        owner.reset();
        EXPECT_LT(timer.elapsed(), 1'000);
    }
    m_options.folder = ofClosed;
    expectNothing(check());
}

TEST_F(UpdateTest, WaitsBeforeItSpeaks) {
    serveUpdate("1.5");
    m_options.delay = 400ms;
    const auto owner = std::make_unique<QObject>();
    QStringList shown;
    const auto start = [&](QObject* of) {
        QSettings().clear();
        UpdateChecker::startIfNeeded(
            of,
            [&](const UpdateAlert& alert) {
                shown.append(alert.title + u' ' + QSettings().value(notifiedVersion).toString());
            },
            m_options);
        ASSERT_TRUE(QTest::qWaitFor([] { return QSettings().contains(lastCheck); }));
        EXPECT_FALSE(QSettings().contains(notifiedVersion));
    };
    QElapsedTimer timer;
    timer.start();
    start(owner.get());
    UpdateChecker::languageCode = [] {
        return u"de"_s;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }));
    EXPECT_GE(timer.elapsed(), 400);
    EXPECT_EQ(shown, QStringList{u"Neue Version verfügbar 1.5"_s}); // the language of the moment

    // Whoever ends the program before has not been told, and will be.
    start(std::make_unique<QObject>().get());
    QTest::qWait(500);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_FALSE(QSettings().contains(notifiedVersion));
}

TEST_F(UpdateTest, SpeaksAlsoWhereNothingCanBeStored) {
    const QString file = QSettings().fileName();
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file)); // nobody can write a folder
    serveUpdate("1.5");
    EXPECT_EQ(check().announced.size(), 1);
    EXPECT_TRUE(QFileInfo(file).isDir());
    ASSERT_TRUE(QDir().rmdir(file));
    EXPECT_EQ(check().announced.size(), 1);
}
