// Writes the list of the C interface as JSON, for the tests that hold the
// bindings in step with the library: every C function of the operation
// table with its family, argument and result types; every enumeration of
// <vexo/vexo.h> with its members' values; every record with its fields'
// types, offsets and sizes; beside them the additions for language bindings,
// with their signatures. A value get carries its failure value, the value of
// its C result type that the C++ getter returns when the exchange fails.
// Each operation's C signature is checked against the declaration in
// <vexo/vexo.h> at compile time, so the list is the header's.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include <vexo/Version.h>
#include <vexo/vexo.h>

#include "config_interface/operation_families.h"
#include "config_interface/operation_table.h"
#include "header_members.h"

namespace {

using namespace Vexo;          // the C enumerations, as C++ sees them
using namespace Vexo::detail;  // the table's failure values

// The C type of a value: an enumeration travels as int32_t.
template <typename T>
using CValue = std::conditional_t<std::is_enum_v<T>, int32_t, T>;

template <typename T>
const char* c_name() {
    if constexpr (std::is_same_v<T, uint32_t>) return "uint32_t";
    if constexpr (std::is_same_v<T, int32_t>) return "int32_t";
    if constexpr (std::is_same_v<T, const char*>) return "const char*";
    if constexpr (std::is_same_v<T, char*>) return "char*";
    if constexpr (std::is_same_v<T, size_t>) return "size_t";
    if constexpr (std::is_same_v<T, int (*)(void)>) return "int (*)(void)";
}

// Empty before the first operation and a comma from then on, since JSON allows no comma after the
// last element. It is never reset, so the operations can be listed only once per run.
const char* separator = "";

// One operation; an argument is "type", or "type|record|binding record", or
// "type|enumeration:" followed by the enumeration's name.
void operation(const char* c_function, const char* op, const char* family, const char* result,
               const char* const* arguments, size_t count, const long long* failure = nullptr) {
    std::printf(
        "%s\n    {\"c_name\": \"%s\", \"operation\": \"%s\", \"family\": \"%s\", "
        "\"result\": \"%s\", \"arguments\": [",
        separator, c_function, op, family, result);
    for (size_t i = 0; i < count; ++i) {
        const char* argument = arguments[i];
        const char* bar = std::strchr(argument, '|');
        std::printf("%s{\"type\": \"%.*s\"", i ? ", " : "",
                    static_cast<int>(bar ? bar - argument : std::strlen(argument)), argument);
        if (bar && std::strncmp(bar + 1, "enumeration:", 12) == 0) {
            std::printf(", \"enumeration\": \"%s\"", bar + 13);
        } else if (bar) {
            const char* second = std::strchr(bar + 1, '|');
            std::printf(", \"record\": \"%.*s\", \"binding_record\": \"%s\"",
                        static_cast<int>(second - bar - 1), bar + 1, second + 1);
        }
        std::printf("}");
    }
    std::printf("]");
    if (failure) std::printf(", \"failure\": %lld", *failure);
    std::printf("}");
    separator = ",";
}

// The C types of a declaration of <vexo/vexo.h>, for the rows that name none.
template <typename Function>
struct Declared;
// Matches the pointer type that decltype gives for the address of a function, and takes the result
// and argument types from it.
template <typename Result, typename... Arguments>
struct Declared<Result (*)(Arguments...)> {
    static const char* result() { return c_name<Result>(); }
    static constexpr size_t count = sizeof...(Arguments);
    static const char* const* arguments() {
        // The extra null entry keeps the array from having length zero when the function takes no
        // arguments; count leaves it out. The array is static because the caller gets a pointer to
        // it.
        static const char* const names[sizeof...(Arguments) + 1] = {c_name<Arguments>()...,
                                                                    nullptr};
        return names;
    }
};

// Expected is a plain function type such as uint32_t(uint32_t), while the argument arrives as a
// pointer, hence the added star. The result and all parameter types must match exactly, without
// conversions.
template <typename Expected, typename Declared>
constexpr bool same_signature(Declared) {
    return std::is_same_v<Expected*, Declared>;
}

// The commas of a parameter list do not split the macro's arguments, because they stand inside the
// parentheses of Type.
#define VEXO_CHECK(c_name, Type)                                        \
    static_assert(same_signature<Type>(&vexo_##c_name), "vexo_" #c_name \
                                                        " in vexo.h "   \
                                                        "is not what the operation table says")

void operations() {
    // clang-format off
#define LOCAL(Op, c, Result) { \
        VEXO_CHECK(c, Result()); \
        operation("vexo_" #c, #Op, "local", c_name<Result>(), nullptr, 0); }
    VEXO_LOCAL_OPERATIONS(LOCAL)
#define LIBRARY_SETTING(Op, c, ...) { \
        using D = Declared<decltype(&vexo_##c)>; \
        operation("vexo_" #c, #Op, "library_setting", D::result(), D::arguments(), D::count); }
    VEXO_LIBRARY_SETTINGS(LIBRARY_SETTING)
#define ACTION(Op, c, ...) { \
        VEXO_CHECK(c, uint32_t()); \
        operation("vexo_" #c, #Op, "put", "uint32_t", nullptr, 0); }
    VEXO_ACTION_PUTS(ACTION)
    VEXO_CONSTANT_PUTS(ACTION)
#define ARGUMENT(Op, c, Item, Type, ...) { \
        VEXO_CHECK(c, uint32_t(Type)); \
        const char* arguments[] = {c_name<Type>()}; \
        operation("vexo_" #c, #Op, "put", "uint32_t", arguments, 1); }
    VEXO_ARGUMENT_PUTS(ARGUMENT)
#define VALUE_GET(Op, c, Item, Result, failure, ...) { \
        VEXO_CHECK(c, uint32_t(CValue<Result>*)); \
        const char* arguments[] = {std::is_enum_v<Result> ? "int32_t*|enumeration:" #Result \
                                   : std::is_same_v<Result, uint32_t> ? "uint32_t*" : "int32_t*"}; \
        const long long value = static_cast<CValue<Result>>(Result{failure}); \
        operation("vexo_" #c, #Op, "value_get", "uint32_t", arguments, 1, &value); }
    VEXO_VALUE_GETS(VALUE_GET)
#define RECORD_GET(Op, c, Item, Record, View, CRecord, ...) { \
        VEXO_CHECK(c, uint32_t(CRecord*)); \
        const char* arguments[] = {"struct " #CRecord "*|" #CRecord "|" #Record}; \
        operation("vexo_" #c, #Op, "record_get", "uint32_t", arguments, 1); }
    VEXO_RECORD_GETS(RECORD_GET)
#define RECORD_PUT(Op, c, Item, Record, View, CRecord) { \
        VEXO_CHECK(c, uint32_t(const CRecord*)); \
        const char* arguments[] = {"const struct " #CRecord "*|" #CRecord "|" #Record}; \
        operation("vexo_" #c, #Op, "record_put", "uint32_t", arguments, 1); }
    VEXO_RECORD_POINTER_PUTS(RECORD_PUT)
    VEXO_RECORD_VALUE_PUTS(RECORD_PUT)
#define TEXT_GET(Op, c, Item, ObjectValue, RecordValue) { \
        VEXO_CHECK(c, uint32_t(CValue<RecordValue>, char*, size_t)); \
        const char* arguments[] = {"int32_t|enumeration:" #ObjectValue, "char*", "size_t"}; \
        operation("vexo_" #c, #Op, "text_get", "uint32_t", arguments, 3); }
    VEXO_TEXT_GETS(TEXT_GET)
    // clang-format on
}

void additions() {
    separator = "";
#define ADDITION(c)                                                                           \
    {                                                                                         \
        using D = Declared<decltype(&vexo_##c)>;                                              \
        operation("vexo_" #c, "", "binding_addition", D::result(), D::arguments(), D::count); \
    }
    VEXO_BINDING_ADDITIONS(ADDITION)
}

// Name of the JSON object still being written, or null when none is open. enumerations and records
// share it, one after the other.
const char* open_group = nullptr;

// Only the latest name is remembered, so the members of one enumeration must be adjacent in the
// list. The order A, A, B writes two objects, while A, B, A would write the key A twice.
void enumerations() {
    open_group = nullptr;
// A new name closes the previous object, if there is one, and opens its own with the first member;
// later members only add a comma and a pair. The last object has no successor to close it, so the
// brace after the list does. The cast makes every enumeration fit the %lld format.
#define ENUM_GROUP(Enumeration, Member)                                         \
    if (!open_group || std::strcmp(open_group, #Enumeration) != 0) {            \
        std::printf("%s\n    \"%s\": {", open_group ? "}," : "", #Enumeration); \
        open_group = #Enumeration;                                              \
        std::printf("\"%s\": %lld", #Member, static_cast<long long>(Member));   \
    } else {                                                                    \
        std::printf(", \"%s\": %lld", #Member, static_cast<long long>(Member)); \
    }
    VEXO_HEADER_ENUM_MEMBERS(ENUM_GROUP)
    std::printf("}");
}

void records() {
    // Needed because enumerations leaves its last name here; without the reset the first record
    // would begin by closing an object that was never opened.
    open_group = nullptr;
// The record's size is written once, when its object opens, and then each field is appended to the
// array. As with enumerations, the fields of one record must be adjacent. CType is already a
// string in the list, whereas the names are made into text here.
#define RECORD_FIELD(Record, Field, CType)                                                      \
    if (!open_group || std::strcmp(open_group, #Record) != 0) {                                 \
        std::printf("%s\n    \"%s\": {\"size\": %zu, \"fields\": [", open_group ? "]}," : "",   \
                    #Record, sizeof(Record));                                                   \
        open_group = #Record;                                                                   \
    } else {                                                                                    \
        std::printf(", ");                                                                      \
    }                                                                                           \
    std::printf("{\"name\": \"%s\", \"type\": \"%s\", \"offset\": %zu, \"size\": %zu}", #Field, \
                CType, offsetof(Record, Field), sizeof(static_cast<Record*>(nullptr)->Field));
    VEXO_HEADER_RECORD_FIELDS(RECORD_FIELD)
    std::printf("]}");
}

}  // namespace

int main() {
    std::printf("{\"format\": \"vexo-interface/1\", \"version\": \"%s\", \"text_size\": %d,\n",
                VEXO_VERSION_STRING, VEXO_TEXT_SIZE);
    std::printf("  \"operations\": [");
    operations();
    std::printf("\n  ],\n  \"additions\": [");
    additions();
    std::printf("\n  ],\n  \"enumerations\": {");
    enumerations();
    std::printf("\n  },\n  \"records\": {");
    records();
    std::printf("\n  }\n}\n");
    return 0;
}
