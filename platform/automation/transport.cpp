/*
 * Carries calls by member name between two processes over a local socket. The client starts the
 * server program, connects to its socket and asks for an object; calls on the proxy it gets become
 * frames, and the caller waits in a nested event loop for the answer. The server accepts
 * connections and serves queued requests from its own event loop. Both ends use the same
 * connection class, so either can call objects the other has passed to it. Apart from the locked
 * class registry, the state has no locks and relies on one thread with an event loop. Release
 * servers while the application still exists.
 */
#include "platform/automation/transport.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <cctype>
#include <deque>
#include <mutex>
#include <chrono>
#include <thread>

#include "platform/core/program_locator.h"
#include "platform/core/vb_error.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace plat::automation {

namespace {

// First byte of every payload, so both processes must agree on the numbers. Create, Call and Quit
// are queued when they arrive; the others are handled while the socket is being read.
enum class Frame : quint8 { Create = 1, Call = 2, Return = 3, Error = 4, KeepAlive = 5, Quit = 6, Release = 7 };
// The two object tags are named from the writer's view. SenderObject is one the writer exports,
// ReceiverObject one the reader exported earlier, so an object that comes home arrives as itself
// and not as a proxy.
enum class Tag : quint8 { Empty, Bool, Int, Double, String, Array, SenderObject, ReceiverObject };

// 64 MiB (67108864), checked on the receiving side as the length of a payload and again as the
// element count of an array.
constexpr quint32 kMaxFrame = 64u << 20;
// Bounds the recursion in both writeValue() and readValue(). The outermost value has depth 0.
constexpr int kMaxDepth = 32;

QString q(const std::string& s) { return QString::fromStdString(s); }

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string userId() {
#ifndef _WIN32
    return std::to_string(::getuid());
#else
    return qEnvironmentVariable("USERNAME").toStdString();
#endif
}

// Marks a stream that can no longer be read in step. It ends the connection, whereas a VbError in
// a served call is sent back as an answer and the connection lives on.
struct ProtocolFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

// The token is made once per process and the serial grows with each call, so names differ both
// between processes and within one. Called from one thread, as the serial has no lock.
std::string newSocketName(const std::string& purpose) {
    static const std::string token = QUuid::createUuid().toString(QUuid::Id128).left(12).toStdString();
    static int serial = 0;
    return "vorna-" + userId() + "-" + token + "-" + purpose + "-" + std::to_string(++serial);
}

// ---------------------------------------------------------------- registry

namespace {

std::mutex gRegistryMutex;
std::map<std::string, std::string>& registry() {
    // Keys must be in lower case: look-ups lower the class name first and would never find a key
    // with a capital.
    static std::map<std::string, std::string> table = {
        {"clsdataexe", "vornadataqe9"},       {"clssolverexe", "vornasolverqe9"},
        {"clsgraphicexe", "vornagraphicqe9"}, {"clslistexe", "vornalistqe9"},
        {"clssectionexe", "vornasectionqe9"}, {"clstextexe", "kaledita8"},
    };
    return table;
}

}  // namespace

void ServerRegistry::registerClass(const std::string& className, const std::string& executable) {
    std::lock_guard<std::mutex> lock(gRegistryMutex);
    registry()[lower(className)] = executable;
}

// Returns a copy, so the text stays valid after the lock is gone. Empty means the class is
// unknown.
std::string ServerRegistry::executableName(const std::string& className) {
    std::lock_guard<std::mutex> lock(gRegistryMutex);
    auto it = registry().find(lower(className));
    return it == registry().end() ? std::string() : it->second;
}

// An absolute path must name an executable file and is used as it stands; a bare name is searched
// for by findProgram(). The result is empty both for an unknown class and for a missing program,
// and createServer() asks executableName() to tell the two apart.
std::string ServerRegistry::findExecutable(const std::string& className) {
    const std::string name = executableName(className);
    if (name.empty()) return {};
    const QFileInfo given(q(name));
    if (given.isAbsolute()) return given.isFile() && given.isExecutable() ? name : std::string();
    return findProgram(name);
}

// ---------------------------------------------------------------- connection

class RemoteObject;

// One socket between two processes, used in both directions.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    // Takes over the socket, which close() later deletes. start() has to follow as a separate
    // step, because weak_from_this() is empty until a shared_ptr owns the object.
    Connection(QLocalSocket* socket, std::string peer) : socket_(socket), peer_(std::move(peer)) {}
    ~Connection() { close(); }

    void start();
    void close();
    bool connected() const { return socket_ && socket_->state() == QLocalSocket::ConnectedState; }
    bool busy() const { return !pending_.empty(); }
    const std::string& peer() const { return peer_; }

    Value call(quint64 objectId, const std::string& member, CallKind kind, Args& args, int timeoutMs);
    Value create(const std::string& className, int timeoutMs);
    void sendQuit();
    void sendRelease(quint64 id, quint32 count);

    // Server side.
    std::map<std::string, ClassFactory>* classes = nullptr;
    std::function<void()> onQuitRequested;
    std::function<void()> onClosed;
    // Calls of this connection being served right now (all connections share one count).
    static inline int servingDepth = 0;

    // Both tables are cleared together because they mirror each other. A later call to one of
    // these ids is answered with an error.
    void dropExports() { exports_.clear(); exportIds_.clear(); }

private:
    // Lives on the stack of wait(), while pending_ holds just a pointer to it. An errNumber of 0
    // means success.
    struct Pending {
        bool done = false;
        Value result;
        int errNumber = 0;
        std::string errText;
        QEventLoop* loop = nullptr;
        QElapsedTimer silence;
    };
    // Keeps an object alive for the other process. sent counts how often its reference was written
    // to the socket, not how many proxies exist there.
    struct Export {
        std::shared_ptr<AutoObject> object;
        quint32 sent = 0;
    };

    void onReadyRead();
    void onDisconnected();
    void handleFrame(const QByteArray& payload);
    void scheduleDispatch();
    void dispatchNext();
    void serve(const QByteArray& payload);
    void send(const QByteArray& payload);
    Value wait(quint64 callId, int timeoutMs, const std::string& what);
    void failAll(int number, const std::string& text);

    void writeValue(QDataStream& out, const Value& v, int depth = 0);
    Value readValue(QDataStream& in, int depth = 0);

    QLocalSocket* socket_;
    std::string peer_;
    QByteArray buffer_;
    std::deque<QByteArray> incoming_;
    bool dispatchScheduled_ = false;
    bool closed_ = false;
    std::map<quint64, Pending*> pending_;
    quint64 nextCallId_ = 1;
    std::map<quint64, Export> exports_;
    std::map<AutoObject*, quint64> exportIds_;
    quint64 nextExportId_ = 1;
    // Weak, so the table does not keep a proxy alive; sendRelease() removes the entry when the
    // proxy dies.
    std::map<quint64, std::weak_ptr<RemoteObject>> proxies_;
};

// The proxy of an object of the other process.
class RemoteObject : public AutoObject {
public:
    RemoteObject(std::weak_ptr<Connection> connection, quint64 id) : connection_(std::move(connection)), id_(id) {}
    ~RemoteObject() override {
        // Hands back all references received at once, so the other side can subtract exactly that
        // number from its count.
        if (auto c = connection_.lock()) c->sendRelease(id_, received_);
    }
    Value invoke(const std::string& member, CallKind kind, Args& args) override {
        auto c = connection_.lock();
        if (!c || !c->connected())
            throw VbError(kErrServerUnavailable, "انتهى برنامج الكائن؛ لم يتم استدعاء '" + member +
                                                     "'");
        return c->call(id_, member, kind, args, timeoutMs);
    }
    bool belongsTo(const Connection* c) const { return connection_.lock().get() == c; }
    quint64 id() const { return id_; }
    quint32 received_ = 0;
    int timeoutMs = Timeouts{}.callMs;

private:
    std::weak_ptr<Connection> connection_;
    quint64 id_;
};

// The handlers hold weak pointers, so they neither keep the connection alive nor touch one that
// has been destroyed.
void Connection::start() {
    QObject::connect(socket_, &QLocalSocket::readyRead, socket_, [w = weak_from_this()] {
        if (auto self = w.lock()) self->onReadyRead();
    });
    QObject::connect(socket_, &QLocalSocket::disconnected, socket_, [w = weak_from_this()] {
        if (auto self = w.lock()) self->onDisconnected();
    });
    QObject::connect(socket_, &QLocalSocket::errorOccurred, socket_, [w = weak_from_this()](QLocalSocket::LocalSocketError) {
        auto self = w.lock();
        // An error on a socket that is still connected is ignored; just a lost connection is
        // passed on.
        if (self && self->socket_ && self->socket_->state() != QLocalSocket::ConnectedState) self->onDisconnected();
    });
    // Bytes that came before the handlers were attached have already given their signal and would
    // otherwise lie unread until more arrive.
    if (socket_->bytesAvailable() > 0) onReadyRead();
}

void Connection::close() {
    if (!socket_) return;
    QLocalSocket* s = socket_;
    // Signals are cut before abort(), which would otherwise emit disconnected and run
    // onDisconnected() in the middle of closing.
    s->disconnect();
    s->abort();
    // Deleted later because close() can be reached from within a signal of this very socket.
    s->deleteLater();
    socket_ = nullptr;
    failAll(kErrServerUnavailable, "انتهى البرنامج '" + peer_ + "'");
    dropExports();
}

void Connection::onDisconnected() {
    if (closed_) return;
    // A loss can be reported by the disconnected signal, the error signal and a failed read; the
    // flag makes the first report count alone.
    closed_ = true;
    auto keep = shared_from_this();
    failAll(kErrServerUnavailable, "انتهى البرنامج '" + peer_ + "'");
    dropExports();
    incoming_.clear();
    // Posted, because on the server this call-back removes the connection from the list that owns
    // it, which could destroy it under a running method. The function is copied since the
    // connection may be gone by then.
    if (onClosed) QTimer::singleShot(0, [cb = onClosed] { cb(); });
}

// Marks and wakes the waiting calls but leaves the entries in place, as each wait() removes its
// own. Calls already answered keep their answer.
void Connection::failAll(int number, const std::string& text) {
    for (auto& [id, p] : pending_) {
        if (p->done) continue;
        p->done = true;
        p->errNumber = number;
        p->errText = text;
        if (p->loop) p->loop->quit();
    }
}

// A frame is a four-byte length, high byte first, followed by the payload. A KeepAlive has 1 + 8 =
// 9 bytes of payload and so takes 13 bytes on the socket.
void Connection::send(const QByteArray& payload) {
    if (!connected()) throw VbError(kErrServerUnavailable, "انتهى البرنامج '" + peer_ + "'");
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out << static_cast<quint32>(payload.size());
    frame.append(payload);
    socket_->write(frame);
    socket_->flush();
}

void Connection::onReadyRead() {
    if (!socket_) return;
    buffer_.append(socket_->readAll());
    auto keep = shared_from_this();
    try {
        while (buffer_.size() >= 4) {
            QDataStream head(buffer_);
            quint32 n = 0;
            head >> n;
            if (n > kMaxFrame) throw ProtocolFault("frame too long");
            // An incomplete frame stays in the buffer until more bytes come: with a length of 9
            // and 10 bytes present, 10 is below 13 and the loop stops.
            if (static_cast<quint32>(buffer_.size()) < 4 + n) break;
            const QByteArray payload = buffer_.mid(4, static_cast<int>(n));
            buffer_.remove(0, static_cast<int>(4 + n));
            handleFrame(payload);
        }
    } catch (const std::exception&) {
        // A damaged stream: nothing more can be trusted on this socket.
        if (socket_) socket_->abort();
        // If abort() has already led here through the disconnected signal, closed_ turns this call
        // into nothing.
        onDisconnected();
    }
}

// Answers take effect at once, since a wait() depends on them. Requests are queued, because
// serving one may run a nested event loop, which must not happen inside the reading loop.
void Connection::handleFrame(const QByteArray& payload) {
    if (payload.isEmpty()) throw ProtocolFault("empty frame");
    const auto type = static_cast<Frame>(static_cast<quint8>(payload[0]));
    QDataStream in(payload);
    in.skipRawData(1);
    switch (type) {
        case Frame::Return:
        case Frame::Error:
        case Frame::KeepAlive: {
            quint64 callId = 0;
            in >> callId;
            auto it = pending_.find(callId);
            Pending* p = it == pending_.end() ? nullptr : it->second;
            if (type == Frame::KeepAlive) {
                // A sign of life starts the caller's time-out afresh; one for a call that has
                // ended is ignored.
                if (p) p->silence.restart();
                return;
            }
            Value result;
            qint32 number = 0;
            QString text;
            // Read in full even if nobody waits any more: an object in a late answer becomes a
            // proxy, and its destruction sends the Release that lets the other process drop the
            // object.
            if (type == Frame::Return) result = readValue(in);
            else in >> number >> text;
            if (in.status() != QDataStream::Ok) throw ProtocolFault("damaged answer");
            if (!p || p->done) return;  // an answer after its time-out
            p->done = true;
            p->result = std::move(result);
            // An Error frame with number 0 is turned into kErrAutomation, because wait() would
            // take 0 for success.
            p->errNumber = type == Frame::Error ? (number ? number : kErrAutomation) : 0;
            p->errText = text.toStdString();
            if (p->loop) p->loop->quit();
            return;
        }
        case Frame::Release: {
            quint64 id = 0;
            quint32 count = 0;
            in >> id >> count;
            auto it = exports_.find(id);
            if (it == exports_.end()) return;
            // References may cross on the way. With sent at 3, a Release for 2 leaves 1: the
            // object was passed again before the Release arrived, so it must stay exported.
            it->second.sent = it->second.sent > count ? it->second.sent - count : 0;
            if (it->second.sent == 0) {
                std::shared_ptr<AutoObject> last = std::move(it->second.object);
                // The pointer was moved into last, so the key has to be taken from there;
                // it.second.object is empty by now.
                exportIds_.erase(last.get());
                exports_.erase(it);
                // Destroyed outside the reading of the socket.
                QTimer::singleShot(0, [last]() mutable { last.reset(); });
            }
            return;
        }
        case Frame::Create:
        case Frame::Call:
        case Frame::Quit:
            incoming_.push_back(payload);
            scheduleDispatch();
            return;
    }
    throw ProtocolFault("unknown frame");
}

// At most one zero timer is pending at a time. It fires in whichever event loop runs next,
// including the nested one of a wait(), which is how call-backs are served during a call.
void Connection::scheduleDispatch() {
    if (dispatchScheduled_ || incoming_.empty()) return;
    dispatchScheduled_ = true;
    QTimer::singleShot(0, [w = weak_from_this()] {
        if (auto self = w.lock()) self->dispatchNext();
    });
}

// Requests start in the order of arrival but need not end so. If a member runs its own event loop,
// the next request is served on top of it and must finish before the first can go on.
void Connection::dispatchNext() {
    dispatchScheduled_ = false;
    if (incoming_.empty()) return;
    const QByteArray payload = incoming_.front();
    incoming_.pop_front();
    scheduleDispatch();  // the next one may be served while this one waits
    auto keep = shared_from_this();
    serve(payload);
}

void Connection::serve(const QByteArray& payload) {
    const auto type = static_cast<Frame>(static_cast<quint8>(payload[0]));
    QDataStream in(payload);
    in.skipRawData(1);
    // Handled before anything else is read, since a Quit frame carries no call id and expects no
    // answer.
    if (type == Frame::Quit) {
        if (onQuitRequested) onQuitRequested();
        return;
    }
    quint64 callId = 0;
    in >> callId;
    QByteArray answer;
    QDataStream out(&answer, QIODevice::WriteOnly);
    ++servingDepth;
    try {
        Value result;
        qint32 timeoutMs = 0;
        if (type == Frame::Create) {
            QString className;
            in >> className >> timeoutMs;
            if (in.status() != QDataStream::Ok) throw ProtocolFault("damaged request");
            // classes is null on the client's connection, so a Create sent in that direction is
            // refused.
            if (!classes || !classes->count(lower(className.toStdString())))
                throw VbError(kErrCantCreateObject, "الفئة '" + className.toStdString() + "' لا يقدمها هذا البرنامج");
            result = Value(classes->at(lower(className.toStdString()))());
        } else {
            quint64 objectId = 0;
            QString member;
            quint8 kind = 0;
            quint32 n = 0;
            in >> objectId >> member >> kind >> timeoutMs >> n;
            // 2 is CallKind::Let, the highest kind; a larger number would cast to no valid one.
            if (in.status() != QDataStream::Ok || kind > 2) throw ProtocolFault("damaged request");
            Args args;
            for (quint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) args.push_back(readValue(in));
            if (in.status() != QDataStream::Ok) throw ProtocolFault("damaged request");
            auto it = exports_.find(objectId);
            if (it == exports_.end())
                throw VbError(kErrAutomation, "كائن الاستدعاء '" + member.toStdString() + "' لم يعد موجودا");
            // Holds the object for the length of the call, as a Release served meanwhile may drop
            // it from the table.
            std::shared_ptr<AutoObject> object = it->second.object;
            // Tells the caller we are alive while the member runs its own event loops.
            QTimer alive;
            // A quarter of the caller's limit, so a limit of 8000 ms gives a sign of life every
            // 2000 ms. The timer fires only while the member runs an event loop; one that computes
            // without a loop past the limit makes the caller time out.
            alive.setInterval(std::max(10, timeoutMs / 4));
            QObject::connect(&alive, &QTimer::timeout, [this, callId] {
                if (!connected()) return;
                QByteArray ping;
                QDataStream p(&ping, QIODevice::WriteOnly);
                p << static_cast<quint8>(Frame::KeepAlive) << callId;
                try {
                    send(ping);
                } catch (const VbError&) {
                }
            });
            if (timeoutMs > 0) alive.start();
            result = object->invoke(member.toStdString(), static_cast<CallKind>(kind), args);
        }
        out << static_cast<quint8>(Frame::Return) << callId;
        // Inside the try, so that a result which cannot be passed reaches the caller as an error;
        // the handlers clear the half-written answer first.
        writeValue(out, result);
    } catch (const ProtocolFault&) {
        // This path returns early and has to lower the count itself. Left raised, it would keep
        // finishQuit() waiting forever.
        --servingDepth;
        if (socket_) socket_->abort();
        onDisconnected();
        return;
    } catch (const VbError& e) {
        answer.clear();
        QDataStream err(&answer, QIODevice::WriteOnly);
        err << static_cast<quint8>(Frame::Error) << callId << static_cast<qint32>(e.number()) << q(e.detail());
    } catch (const std::exception& e) {
        answer.clear();
        QDataStream err(&answer, QIODevice::WriteOnly);
        err << static_cast<quint8>(Frame::Error) << callId << static_cast<qint32>(kErrAutomation) << q(e.what());
    } catch (...) {
        answer.clear();
        QDataStream err(&answer, QIODevice::WriteOnly);
        err << static_cast<quint8>(Frame::Error) << callId << static_cast<qint32>(kErrAutomation)
            << QStringLiteral("خطأ غير معروف في البرنامج الخادم");
    }
    --servingDepth;
    // The connection may have been lost while the member ran; the answer is then dropped.
    if (connected()) {
        try {
            send(answer);
        } catch (const VbError&) {
        }
    }
}

Value Connection::wait(quint64 callId, int timeoutMs, const std::string& what) {
    auto keep = shared_from_this();
    Pending p;
    p.silence.start();
    // Points to a local variable, so the entry must be erased before this method is left.
    pending_[callId] = &p;
    QEventLoop loop;
    p.loop = &loop;
    QTimer watch;
    // Looks about eight times per limit, but at intervals of 5 to 200 ms: 1000 ms gives 125, while
    // 8000 ms would give 1000 and is cut to 200.
    watch.setInterval(std::clamp(timeoutMs / 8, 5, 200));
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Measures the time since the last sign of life and not since the start, so a call may
        // last far beyond timeoutMs as long as KeepAlive frames arrive.
        if (!p.done && p.silence.elapsed() > timeoutMs) {
            p.done = true;
            p.errNumber = kErrAutomation;
            p.errText = "لم يستجب البرنامج '" + peer_ + "' إلى " + what + " خلال " +
                        std::to_string(timeoutMs / 1000.0).substr(0, 5) + " ثانية";
            loop.quit();
        }
    });
    watch.start();
    // Requests from the other side are served during this loop. User input is held back so that no
    // new user action starts in the middle of a call.
    if (!p.done) loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A loop that cannot run (the application quits, or has gone) returns at
    // once: the events are then processed by hand until the answer or the
    // time-out, never taken as an answer.
    while (!p.done) {
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Checked before the clock, so an answer that has just been processed wins over the
        // time-out.
        if (p.done) break;
        if (p.silence.elapsed() > timeoutMs) {
            p.done = true;
            p.errNumber = kErrAutomation;
            p.errText = "لم يستجب البرنامج '" + peer_ + "' إلى " + what + " خلال " +
                        std::to_string(timeoutMs / 1000.0).substr(0, 5) + " ثانية";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    pending_.erase(callId);
    if (p.errNumber) throw VbError(p.errNumber, p.errText);
    return std::move(p.result);
}

// The limit travels with the call so that the server can pace its KeepAlive frames. A Return frame
// brings back just the result, so changes the member makes to its arguments stay in the other
// process.
Value Connection::call(quint64 objectId, const std::string& member, CallKind kind, Args& args, int timeoutMs) {
    const quint64 callId = nextCallId_++;
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << static_cast<quint8>(Frame::Call) << callId << objectId << q(member) << static_cast<quint8>(kind)
        << static_cast<qint32>(timeoutMs) << static_cast<quint32>(args.size());
    // Done before send(): if an argument cannot be passed, the exception leaves with nothing sent
    // and no call pending.
    for (const Value& a : args) writeValue(out, a);
    send(payload);
    return wait(callId, timeoutMs, "استدعاء '" + member + "'");
}

// The server sends no KeepAlive while it serves a Create, so its factory has to finish within
// timeoutMs.
Value Connection::create(const std::string& className, int timeoutMs) {
    const quint64 callId = nextCallId_++;
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << static_cast<quint8>(Frame::Create) << callId << q(className) << static_cast<qint32>(timeoutMs);
    send(payload);
    return wait(callId, timeoutMs, "إنشاء '" + className + "'");
}

void Connection::sendQuit() {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << static_cast<quint8>(Frame::Quit);
    if (connected()) send(payload);
}

void Connection::sendRelease(quint64 id, quint32 count) {
    // Removed even when the socket is gone. As this runs from a proxy's destructor, a failing
    // send() below is caught and not passed on.
    proxies_.erase(id);
    if (!connected()) return;
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << static_cast<quint8>(Frame::Release) << id << count;
    try {
        send(payload);
    } catch (const VbError&) {
    }
}

void Connection::writeValue(QDataStream& out, const Value& v, int depth) {
    if (depth > kMaxDepth) throw VbError(kErrAutomation, "جداول متداخلة أكثر من اللازم في الاستدعاء");
    switch (v.type()) {
        case Value::Type::Empty: out << static_cast<quint8>(Tag::Empty); return;
        case Value::Type::Bool: out << static_cast<quint8>(Tag::Bool) << v.toBool(); return;
        case Value::Type::Int: out << static_cast<quint8>(Tag::Int) << static_cast<qint64>(v.toInt()); return;
        case Value::Type::Double: out << static_cast<quint8>(Tag::Double) << v.toDouble(); return;
        // Sent as raw bytes with a length, so the text arrives unchanged whatever its encoding.
        case Value::Type::String: out << static_cast<quint8>(Tag::String) << QByteArray::fromStdString(v.toString()); return;
        case Value::Type::Array: {
            const auto& a = v.toArray();
            out << static_cast<quint8>(Tag::Array) << static_cast<quint32>(a.size());
            for (const Value& e : a) writeValue(out, e, depth + 1);
            return;
        }
        case Value::Type::Object: {
            std::shared_ptr<AutoObject> obj = v.toObject();
            // A null reference travels as Empty, which toObject() on the other side turns back
            // into a null pointer.
            if (!obj) {
                out << static_cast<quint8>(Tag::Empty);
                return;
            }
            if (auto* remote = dynamic_cast<RemoteObject*>(obj.get())) {
                // An id has meaning only on the connection it came from, so the proxy of a third
                // process cannot be passed on.
                if (!remote->belongsTo(this))
                    throw VbError(kErrAutomation, "لا يمكن تمرير كائن من برنامج آخر");
                out << static_cast<quint8>(Tag::ReceiverObject) << static_cast<quint64>(remote->id());
                return;
            }
            quint64 id = 0;
            auto found = exportIds_.find(obj.get());
            if (found != exportIds_.end()) {
                id = found->second;
            } else {
                id = nextExportId_++;
                exportIds_[obj.get()] = id;
                exports_[id].object = obj;
            }
            // Raised each time the reference is written, also for an object already exported. Sent
            // twice, it stands at 2; the proxy has received 2 as well, and its single Release
            // brings this back to 0.
            ++exports_[id].sent;
            out << static_cast<quint8>(Tag::SenderObject) << id;
            return;
        }
    }
}

Value Connection::readValue(QDataStream& in, int depth) {
    if (depth > kMaxDepth) throw ProtocolFault("nested too deep");
    quint8 tag = 0;
    in >> tag;
    switch (static_cast<Tag>(tag)) {
        case Tag::Empty: return {};
        case Tag::Bool: {
            bool b = false;
            in >> b;
            return Value(b);
        }
        case Tag::Int: {
            qint64 i = 0;
            in >> i;
            return Value(static_cast<int64_t>(i));
        }
        case Tag::Double: {
            double d = 0;
            in >> d;
            return Value(d);
        }
        case Tag::String: {
            QByteArray s;
            in >> s;
            return Value(s.toStdString());
        }
        case Tag::Array: {
            quint32 n = 0;
            in >> n;
            if (n > kMaxFrame) throw ProtocolFault("array too long");
            std::vector<Value> a;
            for (quint32 i = 0; i < n; ++i) {
                // Checked before each element, so a count larger than the data ends at the first
                // missing element instead of filling memory with empty values.
                if (in.status() != QDataStream::Ok) throw ProtocolFault("damaged array");
                a.push_back(readValue(in, depth + 1));
            }
            return Value(std::move(a));
        }
        case Tag::SenderObject: {
            quint64 id = 0;
            in >> id;
            // One proxy per id while it lives: the same remote object compares equal on each
            // arrival, and its references add up in one place.
            std::shared_ptr<RemoteObject> proxy = proxies_[id].lock();
            if (!proxy) {
                proxy = std::make_shared<RemoteObject>(weak_from_this(), id);
                proxies_[id] = proxy;
            }
            ++proxy->received_;
            return Value(std::shared_ptr<AutoObject>(proxy));
        }
        case Tag::ReceiverObject: {
            quint64 id = 0;
            in >> id;
            auto it = exports_.find(id);
            // Here an unknown id ends the connection, unlike a Call to an object that has gone,
            // which just gets an error as its answer.
            if (it == exports_.end()) throw ProtocolFault("unknown object");
            return Value(it->second.object);
        }
    }
    throw ProtocolFault("unknown value");
}

// ---------------------------------------------------------------- client

struct ServerProcess::Process {
    QProcess process;
};

namespace {

// Waits with the event loop running until done() or ms have passed. A loop
// that cannot run (the application quits) returns at once: the events are
// then processed by hand between short sleeps. Without an application (after
// it has gone) it only sleeps between the checks. Bounded by ms in each case.
bool waitUntil(const std::function<bool()>& done, int ms, int stepMs = 20) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() >= ms) return done();
        if (!QCoreApplication::instance()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
            continue;
        }
        QElapsedTimer step;
        step.start();
        QEventLoop loop;
        QTimer::singleShot(stepMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        // A loop that returns in less than half its step is taken as one that cannot run; the
        // short sleep then prevents a busy loop.
        if (step.elapsed() < stepMs / 2) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return true;
}

// The servers this process started, to let go of every one while the
// application still runs.
std::vector<std::weak_ptr<ServerProcess>>& startedServers() {
    // Weak, so this list does not keep a server running after its last user has let go of it.
    static std::vector<std::weak_ptr<ServerProcess>> s;
    return s;
}

}  // namespace

std::shared_ptr<ServerProcess> createServer(const std::string& className, const Timeouts& timeouts) {
    const std::string exe = ServerRegistry::findExecutable(className);
    const std::string exeName = ServerRegistry::executableName(className);
    if (exe.empty()) {
        throw VbError(kErrCantCreateObject,
                      exeName.empty() ? "لا يعرف برنامج للفئة '" + className + "'"
                                      : "البرنامج '" + exeName + "' للفئة '" + className +
                                            "' غير موجود بجوار هذا البرنامج ولا في مسار البحث");
    }
    std::shared_ptr<ServerProcess> server(new ServerProcess());
    server->className_ = className;
    server->timeouts_ = timeouts;
    server->process_ = std::make_unique<ServerProcess::Process>();
    QProcess& proc = server->process_->process;
    const std::string socketName = newSocketName(lower(className));
    server->socketName_ = socketName;
    proc.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the server recognise its parent process and end when that has gone; see
    // serveAutomation().
    env.insert("VORNA_AUTOMATION_CLIENT", QString::number(QCoreApplication::applicationPid()));
    proc.setProcessEnvironment(env);
    proc.setProgram(q(exe));
    proc.setArguments({"--automation", q(socketName)});
    proc.start();
    const std::string program = QFileInfo(q(exe)).fileName().toStdString();
    if (!proc.waitForStarted(timeouts.startMs))
        throw VbError(kErrCantCreateObject, "تعذر تشغيل البرنامج '" + program + "': " +
                                                proc.errorString().toStdString());

    auto* socket = new QLocalSocket();
    QElapsedTimer t;
    t.start();
    bool connected = false;
    waitUntil(
        [&] {
            // Reports done although nothing is connected: a program that has ended will never
            // listen, so waiting out the limit would be useless.
            if (proc.state() == QProcess::NotRunning) return true;
            // The socket exists only once the new program listens, so early attempts fail and are
            // repeated until startMs has passed.
            socket->connectToServer(q(socketName));
            connected = socket->waitForConnected(100);
            if (!connected) socket->abort();
            return connected;
        },
        timeouts.startMs, 30);
    if (!connected) {
        // Deleted directly, as no Connection owns the socket yet.
        delete socket;
        const bool ended = proc.state() == QProcess::NotRunning;
        if (!ended) {
            proc.kill();
            proc.waitForFinished(5000);
        }
        throw VbError(kErrCantCreateObject,
                      ended ? "انتهى البرنامج '" + program + "' أثناء بدء تشغيله (رمز الخروج " +
                                  std::to_string(proc.exitCode()) + ")"
                            : "لم يستجب البرنامج '" + program + "' خلال " +
                                  std::to_string(timeouts.startMs / 1000) + " ثانية من بدء تشغيله");
    }
    server->connection_ = std::make_shared<Connection>(socket, program);
    server->connection_->start();
    try {
        // What is left of the start limit, but at least one second: with 10000 ms allowed and 9600
        // used, 400 is raised to 1000.
        const int left = std::max<int>(1000, timeouts.startMs - static_cast<int>(t.elapsed()));
        server->object_ = server->connection_->create(className, left).toObject();
        // Applies to this proxy alone; objects received through later calls start with the default
        // limit.
        if (auto* remote = dynamic_cast<RemoteObject*>(server->object_.get())) remote->timeoutMs = timeouts.callMs;
    } catch (const VbError& e) {
        // Ends the program just started before the error leaves. Whatever went wrong, the caller
        // sees kErrCantCreateObject, with the cause in the text.
        server->release();
        throw VbError(kErrCantCreateObject, "تعذر إنشاء الكائن '" + className + "': " + e.detail());
    }
    if (!server->object_) {
        server->release();
        throw VbError(kErrCantCreateObject, "لم يعط البرنامج '" + program + "' الكائن '" + className + "'");
    }
    auto& started = startedServers();
    started.erase(std::remove_if(started.begin(), started.end(), [](const auto& w) { return w.expired(); }),
                  started.end());
    started.push_back(server);
    return server;
}

void releaseAllServers() {
    // Taken out first, because release() runs the event loop, where a new server may be added to
    // the list while it is being walked.
    auto started = std::move(startedServers());
    startedServers().clear();
    for (auto& w : started)
        if (auto s = w.lock()) s->release();
}

ServerProcess::~ServerProcess() { release(); }

bool ServerProcess::running() const { return process_ && process_->process.state() != QProcess::NotRunning; }

int64_t ServerProcess::processId() const { return process_ ? process_->process.processId() : 0; }

bool ServerProcess::busy() const { return connection_ && connection_->busy(); }

// The order matters: the proxy goes while the socket is open so that its Release can be sent, then
// Quit, then the wait, and the socket closes last so that the server can still call back while it
// shuts down. A second call finds no process and returns.
void ServerProcess::release() {
    object_.reset();
    if (!process_) return;
    QProcess& proc = process_->process;
    if (connection_) {
        try {
            connection_->sendQuit();
        } catch (const VbError&) {
        }
    }
    if (proc.state() != QProcess::NotRunning) {
        // Without an application no call-back can be served: the process is
        // only waited for (which also reaps it).
        if (QCoreApplication::instance())
            waitUntil([&] { return proc.state() == QProcess::NotRunning; }, timeouts_.releaseMs);
        else
            proc.waitForFinished(timeouts_.releaseMs);
        // A program that ignores Quit for releaseMs is killed, so this method can block for that
        // time and up to 5 seconds more.
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(5000);
        }
    }
    if (connection_) connection_->close();
    connection_.reset();
    process_.reset();
    // A server that was killed or crashed leaves its socket file behind.
    if (!socketName_.empty()) QLocalServer::removeServer(q(socketName_));
}

// ---------------------------------------------------------------- server

std::string automationSocketArgument(int argc, char** argv) {
    // Stops one short of the end, so the option is found only if a value follows it; otherwise the
    // result is empty.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--automation") return argv[i + 1];
    return {};
}

namespace {

struct ServerState {
    QLocalServer* server = nullptr;
    std::map<std::string, ClassFactory> classes;
    std::function<void()> onQuit;
    // Owns the connections; one taken out of this list is destroyed as soon as no method of it is
    // running.
    std::vector<std::shared_ptr<Connection>> connections;
    bool hadClient = false;
    bool quitting = false;
};

ServerState& serverState() {
    static ServerState s;
    return s;
}

void finishQuit() {
    ServerState& s = serverState();
    // Looks again every 20 ms until no request is being served on any connection.
    if (Connection::servingDepth > 0) {  // never drop objects under a call in progress
        QTimer::singleShot(20, finishQuit);
        return;
    }
    // Moved out before anything is destroyed, so code run by dying objects finds an empty list and
    // not one being changed.
    auto connections = std::move(s.connections);
    for (auto& c : connections) c->dropExports();
    connections.clear();
    if (s.onQuit) s.onQuit();
    else QCoreApplication::quit();
}

// Reached from a Quit frame, the loss of the last client and the orphan check; the first request
// counts and later ones are ignored.
void requestQuit() {
    ServerState& s = serverState();
    if (s.quitting) return;
    s.quitting = true;
    QTimer::singleShot(0, finishQuit);
}

}  // namespace

void stopServing() {
    ServerState& s = serverState();
    if (s.server) s.server->close();
    auto connections = std::move(s.connections);
    for (auto& c : connections) {
        // Without this call-back, a connection that ends now no longer asks the program to quit.
        c->onClosed = nullptr;
        c->dropExports();
        c->close();
    }
}

bool serveAutomation(const std::string& socketName, std::map<std::string, ClassFactory> classes,
                     std::function<void()> onQuit) {
    ServerState& s = serverState();
    s.classes.clear();
    // Lowered because serve() looks up the class name in lower case.
    for (auto& [name, factory] : classes) s.classes[lower(name)] = std::move(factory);
    s.onQuit = std::move(onQuit);
    if (!s.server) s.server = new QLocalServer(QCoreApplication::instance());
    s.server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by an earlier process would make listen() fail.
    QLocalServer::removeServer(q(socketName));
    if (!s.server->listen(q(socketName))) return false;
#ifndef _WIN32
    // A client that died before it connected (or without closing its socket)
    // leaves the server an orphan: it ends as well.
    bool known = false;
    const qint64 client = qEnvironmentVariableIntValue("VORNA_AUTOMATION_CLIENT", &known);
    qunsetenv("VORNA_AUTOMATION_CLIENT");  // not for the programs this one starts
    if (known) {
        auto* orphanCheck = new QTimer(s.server);
        QObject::connect(orphanCheck, &QTimer::timeout, [client] {
            // When the parent dies, the system gives this process another one, so a changed parent
            // id means the client has gone. Checked every 500 ms.
            if (::getppid() != client) requestQuit();
        });
        orphanCheck->start(500);
    }
#endif
    QObject::connect(s.server, &QLocalServer::newConnection, s.server, [] {
        ServerState& st = serverState();
        // One signal may stand for several waiting clients, so the queue is emptied.
        while (QLocalSocket* socket = st.server->nextPendingConnection()) {
            auto c = std::make_shared<Connection>(socket, "client");
            c->classes = &st.classes;
            c->onQuitRequested = requestQuit;
            // Weak, because the call-back is stored in the connection itself; a shared pointer
            // would form a cycle and the connection would never be freed.
            std::weak_ptr<Connection> w = c;
            c->onClosed = [w] {
                ServerState& st2 = serverState();
                auto self = w.lock();
                st2.connections.erase(std::remove(st2.connections.begin(), st2.connections.end(), self),
                                      st2.connections.end());
                if (st2.connections.empty()) requestQuit();  // the last client has gone
            };
            // The list is what keeps the connection alive after this handler returns, as the
            // signal handlers set up by start() hold it weakly.
            st.connections.push_back(c);
            st.hadClient = true;
            c->start();
        }
    });
    return true;
}

}  // namespace plat::automation
