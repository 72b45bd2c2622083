#pragma once

// The owning list behind every repeated group of the fiscal documents and of the authorities'
// messages: entries are created in place (so their own parts exist at once), kept in the order of
// appending and freed with the list.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

template <typename T> class ColecaoDFe
{
public:
    ColecaoDFe() = default;
    ColecaoDFe(ColecaoDFe&&) noexcept = default;
    ColecaoDFe& operator=(ColecaoDFe&&) noexcept = default;
    // A copy holds copies of the entries.
    ColecaoDFe(const ColecaoDFe& outra)
    {
        for (const auto& i : outra.itens_)
            itens_.push_back(std::make_unique<T>(*i));
    }
    ColecaoDFe& operator=(const ColecaoDFe& outra)
    {
        if (this != &outra)
            *this = ColecaoDFe(outra);
        return *this;
    }

    T& New()
    {
        itens_.push_back(std::make_unique<T>());
        return *itens_.back();
    }
    T& Add() { return New(); }

    T& Items(std::size_t i)
    {
        if (i >= itens_.size())
            throw std::out_of_range("Índice da lista fora dos limites (" + std::to_string(i) + ")");
        return *itens_[i];
    }
    const T& Items(std::size_t i) const { return const_cast<ColecaoDFe*>(this)->Items(i); }
    T& operator[](std::size_t i) { return Items(i); }
    const T& operator[](std::size_t i) const { return Items(i); }

    std::size_t Count() const { return itens_.size(); }
    bool empty() const { return itens_.empty(); }
    void Clear() { itens_.clear(); }
    void Delete(std::size_t i)
    {
        Items(i);
        itens_.erase(itens_.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // Range-for over the entries themselves.
    struct Iterador
    {
        typename std::vector<std::unique_ptr<T>>::const_iterator it;
        T& operator*() const { return **it; }
        Iterador& operator++()
        {
            ++it;
            return *this;
        }
        bool operator!=(const Iterador& o) const { return it != o.it; }
    };
    Iterador begin() const { return {itens_.begin()}; }
    Iterador end() const { return {itens_.end()}; }

private:
    std::vector<std::unique_ptr<T>> itens_;
};
