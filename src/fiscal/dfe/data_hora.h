#pragma once

// Date and time of a fiscal document field. All zeros is "no date", the empty value of a field.

#include <compare>
#include <string>
#include <string_view>

namespace dfe {

struct DataHora
{
    int ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0;
    // The offset from UTC a date-time was read with ("-03:00" is -180), written back unchanged;
    // a date-time the program sets itself has none and takes the writer's time-zone setting.
    bool temOffset = false;
    int offsetMinutos = 0;

    bool vazia() const
    {
        return ano == 0 && mes == 0 && dia == 0 && hora == 0 && minuto == 0 && segundo == 0;
    }
    // The same moment of the clock with the given offset.
    DataHora comOffset(int minutos) const
    {
        DataHora d = *this;
        d.temOffset = true;
        d.offsetMinutos = minutos;
        return d;
    }
    bool temData() const { return ano != 0; }
    bool temHora() const { return hora != 0 || minuto != 0 || segundo != 0; }

    std::string data() const;     // yyyy-mm-dd
    std::string hora_() const;    // hh:nn:ss
    std::string dataHora() const; // yyyy-mm-ddThh:nn:ss
    std::string dataBr() const;   // dd/mm/yyyy
    std::string offset() const;   // "-03:00"; empty without one

    // Reads "yyyy-mm-dd", "yyyy-mm-ddThh:nn:ss" with or without fractions and an offset ("Z" or
    // "-03:00", kept), "hh:nn:ss" or "dd/mm/yyyy". Empty text gives no date; anything else throws.
    static DataHora ler(std::string_view texto);

    friend auto operator<=>(const DataHora&, const DataHora&) = default;
};

} // namespace dfe
