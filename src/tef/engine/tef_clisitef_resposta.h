#pragma once

#include "tef/engine/tef_resposta.h"

// The CliSiTef result, kept field by field in the response's lines (identifier = the library's
// field type), so a backed-up response is read again like any other.
class TZEDiTEFDRespCliSiTef : public TZEDiTEFDResp
{
public:
    void ConteudoToProperty() override;
    std::unique_ptr<TZEDiTEFResp> Clonar() const override
    {
        return std::make_unique<TZEDiTEFDRespCliSiTef>(*this);
    }

    // Stores one field the library handed over: escaped; the repeating field types take the
    // first free sequence from 001, every other one sequence 000; an empty value removes it.
    void GravaInformacaoCliSiTef(int tipoCampo, const QString& valor);
    static bool CampoRepetido(int tipoCampo);
};
