#pragma once

// Date and time of a fiscal document field. All zeros is "no date", the empty value of a field.

#include <compare>
#include <string>
#include <string_view>

namespace nfe {

struct DataHora
{
    int ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0;

    bool vazia() const
    {
        return ano == 0 && mes == 0 && dia == 0 && hora == 0 && minuto == 0 && segundo == 0;
    }
    bool temData() const { return ano != 0; }
    bool temHora() const { return hora != 0 || minuto != 0 || segundo != 0; }

    std::string data() const;     // yyyy-mm-dd
    std::string hora_() const;    // hh:nn:ss
    std::string dataHora() const; // yyyy-mm-ddThh:nn:ss
    std::string dataBr() const;   // dd/mm/yyyy

    // Reads "yyyy-mm-dd", "yyyy-mm-ddThh:nn:ss" with or without an offset, "hh:nn:ss" or
    // "dd/mm/yyyy"; the offset is not kept. Empty text gives no date; anything else throws.
    static DataHora ler(std::string_view texto);

    friend auto operator<=>(const DataHora&, const DataHora&) = default;
};

} // namespace nfe
