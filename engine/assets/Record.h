#pragma once
// Plain records: types that declare their fields once, in declaration order,
// through a member template
//
//     template <class V> void Fields(V& v) { v("Level", Level); v("Coins", Coins); }
//
// Every serialiser walks that one list, so the writer, the lenient reader and the
// scene loader can never disagree on names or order. Supported field types:
// bool, integers, float, double, enumerations (stored as their integer value),
// std::string, nested records, std::vector of any of these, and glm vectors.
// Other field types are left to extended visitors (the scene loader reads object
// and component references that way).

#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

struct FieldProbe {
    template <class T> void operator()(const char*, T&) {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& t, FieldProbe& p) {
    t.Fields(p);
};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> inline constexpr bool IsVectorV = IsVector<T>::value;

// Visits a record's fields through a const view: a writer only reads, but the
// record declares its list once on a non-const member template.
template <Record T, class V> void VisitFields(const T& record, V& visitor) {
    const_cast<T&>(record).Fields(visitor);
}

} // namespace engine
