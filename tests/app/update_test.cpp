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
#include <optional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString lastCheck = u"orvane.update.lastCheck"_s;
const QString notifiedVersion = u"orvane.update.notifiedVersion"_s;

constexpr double now = 1'790'000'000.25;
constexpr double aDay = 86'400;

QMutex messagesMutex;
QStringList messages;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    const QMutexLocker locker(&messagesMutex);
    messages.append(message);
}

/// What a check has come to.
struct Outcome {
    QStringList announced; ///< the messages
    QList<QUrl> pages;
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
        m_terms = termsFor(m_server);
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

    UpdateChecker::Terms termsFor(const UpdateServer& server) const {
        return {.name = u"Lumvale"_s,
                .version = u"1.4"_s,
                .folder = server.url(u"/maj/"_s),
                .authorities = m_authority.certificate(),
                .clock = [] { return platform::Date(platform::Date::duration(now)); },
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
                outcome.announced.append(alert.message);
                outcome.pages.append(alert.page);
            },
            m_terms);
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
    UpdateChecker::Terms m_terms;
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
    const struct {
        std::string version;
        std::string than;
        bool isNewer;
    } cases[]{{"1.10", "1.9", true},
              {"1.9", "1.10", false},
              {"1.2", "1.2.0", false},
              {"1.2.0", "1.2", false},
              {"1.2.0.1", "1.2", true},
              {"2", "1.9.9", true},
              {"1.2b", "1.2", false},
              {"1.2", "1.2b", true},
              {"1..2", "1.2", false},
              {".1.2.", "1.1", true},
              {"", "0", false},
              {"0", "", false},
              {"...", "", false},
              {"01.010", "1.9", true},
              {"007", "7", false},
              {"-1", "0", false},
              {"0", "-1", false},
              {"+5", "0", false},
              {" 5", "0", false},
              {"\u0665", "0", false}, // a five in Arabic digits
              {std::string("5\0", 2), "0", false},
              {"4294967297", "4294967296", true},
              {"18446744073709551617", "2", true},
              {huge + "0", huge, true},
              {huge, huge + "0", false},
              {huge + ".1", huge, true}};
    for (const auto& [version, than, isNewer] : cases)
        EXPECT_EQ(UpdateChecker::isNewer(version, than), isNewer)
            << version.substr(0, 40) << " than " << than.substr(0, 40);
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

    const UpdateAlert serbian = UpdateChecker::alertIn(u"srCyrillic"_s, {}, {}, {}, {});
    EXPECT_EQ(serbian.title, u"Доступна је нова верзија");
    EXPECT_EQ(serbian.download, u"Преузми");
    EXPECT_EQ(serbian.later, u"Касније");

    // A version may be any text: shown in one line, in its own order and of a length that can be looked at.
    EXPECT_TRUE(message("en", "1\n\u202E5").contains(u"Version 1\u240A\uFFFD5 of"));
    EXPECT_LT(message("en", std::string(9'000, '7').c_str()).size(), 400);
}

TEST_F(UpdateTest, AnnouncesANewerVersionOnce) {
    serveUpdate("1.5");
    const Outcome first = check();
    EXPECT_EQ(first.announced.join(u'\n').toStdString(),
              "Version 1.5 of Lumvale is available. It is free for you. You have version 1.4.");
    EXPECT_EQ(first.pages, QList<QUrl>{QUrl(u"https://localhost/get"_s)});
    EXPECT_EQ(first.stored, (QMap<QString, QVariant>{{lastCheck, now}, {notifiedVersion, u"1.5"_s}}));

    m_terms.clock = [] {
        return platform::Date(platform::Date::duration(now + aDay));
    };
    const Outcome second = check();
    EXPECT_EQ(second.requests.size(), 1);
    EXPECT_TRUE(second.announced.isEmpty());
    EXPECT_EQ(second.stored, (QMap<QString, QVariant>{{lastCheck, now + aDay}, {notifiedVersion, u"1.5"_s}}));
    serveUpdate("1.5.0"); // another name, whatever it means
    m_terms.clock = [] {
        return platform::Date(platform::Date::duration(now + 2 * aDay));
    };
    EXPECT_EQ(check().announced.size(), 1);
}

TEST_F(UpdateTest, SaysNothingOfAVersionThatIsNotNewer) {
    for (const char* version : {"1.4", "1.4.0", "1.3", "", "1.4b", "no version", "-2", "1.4\\u0000"}) {
        SCOPED_TRACE(version);
        QSettings().clear();
        serveUpdate(version);
        const Outcome outcome = check();
        EXPECT_TRUE(outcome.announced.isEmpty());
        EXPECT_EQ(outcome.stored, (QMap<QString, QVariant>{{lastCheck, now}}));
    }
}

TEST_F(UpdateTest, SendsOneRequestThatTellsOnlyWhichProgramAsks) {
    serveUpdate("1.4");
    const Outcome outcome = check();
    ASSERT_EQ(outcome.requests.size(), 1);
    QList<QByteArray> lines = outcome.requests[0].trimmed().split('\n');
    for (QByteArray& line : lines)
        line = line.trimmed();
    std::sort(lines.begin() + 1, lines.end());
    const QByteArray host = "Host: localhost:" + QByteArray::number(m_terms.folder.port());
    EXPECT_EQ(lines.join('\n').toStdString(),
              (QList<QByteArray>{"GET /maj/lumvale.json HTTP/1.1", "Accept-Encoding: identity",
                                 "Accept-Language: *", "Cache-Control: no-cache", "Connection: Keep-Alive",
                                 host, "Pragma: no-cache", "User-Agent: Lumvale"})
                  .join('\n')
                  .toStdString());
}

TEST_F(UpdateTest, AsksOnceADay) {
    const struct {
        QVariant stored;
        bool asks;
    } cases[]{{{}, true},
              {now - 86'399, false},
              {now - aDay, true},
              {now - aDay + 0.5, false},
              {0.0, true},
              {now + 1, false},
              {now + 1e9, false},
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
        EXPECT_EQ(outcome.stored.value(lastCheck), asks ? QVariant(now) : stored);
    }
    QSettings().clear();
    m_terms.name.reset();
    expectNothing(check());
    m_terms.name = u"Lum Vale%2F?"_s;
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
    const auto page = [](const QByteArray& address) {
        return UpdateServer::ok(R"({"version":"1.5","page":")" + address + R"("})");
    };
    const QByteArray untilTheEnd = "HTTP/1.1 200 OK\r\n\r\n";
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const struct {
        const char* what;
        QByteArray answer;
        bool isTaken;
        Then then = Then::closes;
    } cases[]{
        {"as long as it may be", UpdateServer::ok(padded(9'999)), true},
        {"a byte too long", UpdateServer::ok(padded(10'000)), false},
        {"as long, until the end", untilTheEnd + padded(9'999), true},
        {"too long, until the end", untilTheEnd + padded(10'000), false},
        {"in pieces", chunked + chunk(good.left(9)) + chunk(good.mid(9)) + "0\r\n\r\n", true},
        {"as long, in pieces", chunked + chunk(good) + chunk(padded(9'999).mid(good.size())) + "0\r\n\r\n",
         true},
        {"too long, in pieces", chunked + chunk(good) + chunk(padded(10'000).mid(good.size())) + "0\r\n\r\n",
         false},
        {"the last piece missing", chunked + chunk(good), false},
        {"never ends", untilTheEnd + good, false, Then::goesOn},
        {"never ends, said to be long", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n" + good,
         false, Then::goesOn},
        {"cut", UpdateServer::ok(good).replace("Length: ", "Length: 1"), false},
        {"cut in the text", untilTheEnd + good.chopped(3), false},
        {"more than was said", UpdateServer::ok(good) + "{}", true},
        {"compressed", "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\n\r\n" + qCompress(good).mid(4),
         false},
        {"created", UpdateServer::ok(good).replace("200 OK", "201 Created"), false},
        {"empty", "HTTP/1.1 204 No Content\r\n\r\n", false},
        {"not found", UpdateServer::ok(good).replace("200 OK", "404 Not Found"), false},
        {"broken", UpdateServer::ok(good).replace("200 OK", "500 Broken"), false},
        {"asks who is there",
         UpdateServer::ok(good).replace("200 OK", "401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\""),
         false},
        {"no http", good, false},
        {"nothing", "", false},
        {"no body", UpdateServer::ok(""), false},
        {"no JSON", UpdateServer::ok("<html>"), false},
        {"two", UpdateServer::ok(good + good), false},
        {"an array", UpdateServer::ok('[' + good + ']'), false},
        {"a text", UpdateServer::ok(R"("1.5")"), false},
        {"nested deep", UpdateServer::ok(QByteArray(9'999, '[')), false},
        {"no version", UpdateServer::ok(R"({"page":"https://localhost/get"})"), false},
        {"no page", UpdateServer::ok(R"({"version":"1.5"})"), false},
        {"a number", UpdateServer::ok(R"({"version":1.5,"page":"https://localhost/get"})"), false},
        {"null", UpdateServer::ok(R"({"version":"1.5","page":null})"), false},
        {"other letters", UpdateServer::ok(R"({"Version":"1.5","page":"https://localhost/get"})"), false},
        {"more members", UpdateServer::ok(R"({"a":[{}],)" + good.mid(1)), true},
        {"invalid UTF-8", UpdateServer::ok("{\"a\":\"\xFF\"," + good.mid(1)), false},
        {"half a character", UpdateServer::ok(R"({"a":"\ud800",)" + good.mid(1)), false},
        {"a NUL", UpdateServer::ok(good + '\0'), false},
        {"a NUL in the version", UpdateServer::ok(R"({"version":"1.5.\u0000","page":"https://localhost/"})"),
         true},
        {"a NUL in the page", page(R"(https://localhost/\u0000)"), false},
        {"a page below", page("HTTPS://get.LocalHost:8443/x"), true},
        {"a page elsewhere", page("https://lumvale.example/"), false},
        {"a page in the clear", page("http://localhost/"), false},
        {"a page with a user", page("https://localhost@evil.test/"), false},
        {"cookies", UpdateServer::ok(good).replace("OK\r\n", "OK\r\nSet-Cookie: a=b; Max-Age=9999\r\n"),
         true},
    };
    for (const auto& [what, answer, isTaken, then] : cases) {
        SCOPED_TRACE(what);
        QSettings().clear();
        serve(answer, then);
        const Outcome outcome = check();
        EXPECT_GE(outcome.requests.size(), 1);
        for (const QByteArray& request : outcome.requests)
            EXPECT_FALSE(request.contains("Cookie"));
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
         {m_authority.identity("DNS:localhost", -1), m_authority.identity("DNS:lumvale.example"),
          unknown.identity()}) {
        UpdateServer server(identity);
        server.serve("/maj/lumvale.json",
                     {UpdateServer::ok(R"({"version":"1.5","page":"https://localhost/get"})")});
        m_terms = termsFor(server);
        expectNothing(check());
        EXPECT_TRUE(server.takeRequests().isEmpty());
    }
    // Nor does this machine know the tests' own.
    m_terms = termsFor(m_server);
    m_terms.authorities.clear();
    serveUpdate("1.5");
    const Outcome outcome = check();
    expectNothing(outcome);
    EXPECT_TRUE(outcome.requests.isEmpty());
}

TEST_F(UpdateTest, GivesUpInTime) {
    EXPECT_EQ(UpdateChecker::Terms().limit, 10s);
    EXPECT_EQ(UpdateChecker::Terms().delay, 8s);
    m_terms.limit = 150ms;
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

TEST_F(UpdateTest, TakesNoMoreThanItMay) {
    for (const char* head :
         {"HTTP/1.1 200 OK\r\n\r\n", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n"}) {
        QObject owner;
        serve(head, Then::goesOn);
        UpdateChecker::startIfNeeded(
            &owner, [](const UpdateAlert&) { ADD_FAILURE(); }, m_terms);
        EXPECT_TRUE(QTest::qWaitFor([&] { return owner.children().isEmpty(); }));
        // What lies in the buffers between the two is out of our hands.
        EXPECT_LT(m_server.bytesSent(), 20'000'000);
        m_server.takeRequests();
    }
}

TEST_F(UpdateTest, CostsNothingWhereNobodyAnswers) {
    QTcpServer silent; // the connection is made, and that is all
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    for (const QUrl& folder : {QUrl(u"https://localhost:%1/maj/"_s.arg(closedPort)),
                               QUrl(u"https://localhost:%1/maj/"_s.arg(silent.serverPort())),
                               QUrl(u"https://nobody.invalid/maj/"_s)}) {
        SCOPED_TRACE(folder.toString().toStdString());
        m_terms.folder = folder;
        auto owner = std::make_unique<QObject>();
        QElapsedTimer timer;
        timer.start();
        UpdateChecker::startIfNeeded(
            owner.get(), [](const UpdateAlert&) { ADD_FAILURE(); }, m_terms);
        EXPECT_LT(timer.elapsed(), 500);
        EXPECT_TRUE(folder.port() != silent.serverPort() || silent.waitForNewConnection(5'000));
        // Whoever ends the program meanwhile doesn't wait either.
        timer.restart();
        owner.reset();
        EXPECT_LT(timer.elapsed(), 1'000);
    }
    m_terms.folder.setHost(u"localhost"_s);
    m_terms.folder.setPort(closedPort);
    expectNothing(check());
}

TEST_F(UpdateTest, WaitsBeforeItSpeaks) {
    serveUpdate("1.5");
    m_terms.delay = 400ms;
    QString language = u"fr"_s;
    UpdateChecker::languageCode = [&] {
        return language;
    };
    auto owner = std::make_unique<QObject>();
    std::optional<UpdateAlert> shown;
    QVariant storedWhenShown;
    const auto show = [&](const UpdateAlert& alert) {
        shown = alert;
        storedWhenShown = QSettings().value(notifiedVersion);
    };
    QElapsedTimer timer;
    timer.start();
    UpdateChecker::startIfNeeded(owner.get(), show, m_terms);
    ASSERT_TRUE(QTest::qWaitFor([] { return QSettings().contains(lastCheck); }));
    language = u"de"_s;
    EXPECT_FALSE(QSettings().contains(notifiedVersion));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.has_value(); }));
    EXPECT_GE(timer.elapsed(), 400);
    EXPECT_EQ(storedWhenShown, u"1.5"_s);
    EXPECT_EQ(shown->title, u"Neue Version verfügbar"); // the language of the moment

    // Whoever ends the program before has not been told, and will be.
    QSettings().clear();
    shown.reset();
    UpdateChecker::startIfNeeded(owner.get(), show, m_terms);
    ASSERT_TRUE(QTest::qWaitFor([] { return QSettings().contains(lastCheck); }));
    owner.reset();
    QTest::qWait(500);
    EXPECT_FALSE(shown);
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
