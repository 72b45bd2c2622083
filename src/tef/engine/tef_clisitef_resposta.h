#pragma once

#include "tef/engine/tef_resposta.h"

// The fields the client-library gateways (CliSiTef, D-TEF) store under the same field types with
// the same meaning: payment kind texts, authentication, withdrawal, institution and brand, the
// authorised network, the person, instalments count, dates, the cheque's CMC-7 and account.
// False when the line is not one of them.
bool LerCampoComumBibliotecaTef(TZEDiTEFResp& resp, const TZEDiTEFLinha& linha);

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
