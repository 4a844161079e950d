#pragma once
// Values and objects of late-bound calls by member name between programs
// (what the original did with out-of-process automation servers).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace plat::automation {

// Error numbers of the runtime for automation failures (carried by plat::VbError).
enum AutomationError : int {
    kErrCantCreateObject = 429,    // the server's program cannot be found or started
    kErrObjectNotSupported = 438,  // no such member
    kErrAutomation = 440,          // the server did not answer in time, or a protocol fault
    kErrServerUnavailable = 462,   // the server's process has ended
};

class AutoObject;

// A typed value: empty, Boolean, integer, double, string, array of values or
// an object reference (a local object or the proxy of a remote one).
class Value {
public:
    enum class Type : uint8_t { Empty, Bool, Int, Double, String, Array, Object };

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(int64_t{v}) {}
    Value(int64_t v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(std::vector<Value> v) : v_(std::move(v)) {}
    Value(std::shared_ptr<AutoObject> v) : v_(std::move(v)) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    // Conversions as the runtime makes them; an impossible one throws VbError 13.
    bool toBool() const;
    int64_t toInt() const;  // doubles rounded half to even, as CLng
    double toDouble() const;
    std::string toString() const;
    const std::vector<Value>& toArray() const;
    std::shared_ptr<AutoObject> toObject() const;  // empty value: nullptr

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, std::vector<Value>,
                 std::shared_ptr<AutoObject>>
        v_;
};

using Args = std::vector<Value>;

// How a member is reached: a method call, a property get or a property let.
enum class CallKind : uint8_t { Method, Get, Let };

// An object whose members are called by name. A property let receives the
// property's index arguments followed by the new value.
class AutoObject : public std::enable_shared_from_this<AutoObject> {
public:
    virtual ~AutoObject() = default;
    virtual Value invoke(const std::string& member, CallKind kind, Args& args) = 0;

    Value call(const std::string& member, Args args = {}) { return invoke(member, CallKind::Method, args); }
    Value get(const std::string& member, Args args = {}) { return invoke(member, CallKind::Get, args); }
    void let(const std::string& member, Args args) { invoke(member, CallKind::Let, args); }
};

// An object with a table of members; names compare without regard to case.
class DispatchObject : public AutoObject {
public:
    using Handler = std::function<Value(Args&)>;
    Value invoke(const std::string& member, CallKind kind, Args& args) override;

protected:
    void method(const std::string& name, Handler handler);
    void property(const std::string& name, Handler getter, Handler letter);
    // Argument i, or VbError 450 (wrong number of arguments) when missing.
    static const Value& arg(const Args& args, size_t i);

private:
    std::map<std::pair<std::string, CallKind>, Handler> members_;
};

}  // namespace plat::automation
