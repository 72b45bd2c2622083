#pragma once

#include "tef/engine/tef_gerenciador.h"

// The answer of the Dial Scope/Getcard program (TZEDiTEFDRespScopeGetcard): the file-exchange
// answer, then its own copies, kind of card and payment.
class TZEDiTEFDRespScopeGetcard : public TZEDiTEFDRespTXT
{
public:
    void ConteudoToProperty() override;
    std::unique_ptr<TZEDiTEFResp> Clonar() const override
    {
        return std::make_unique<TZEDiTEFDRespScopeGetcard>(*this);
    }

protected:
    bool ConteudoToPropertyExtra(const TZEDiTEFLinha& linha) override;
};

// The TEF Dial program in its Scope/Getcard variant (TZEDiTEFDDialScopeGetcard): every request
// identifies the application and announces what receipts it can print.
class TZEDiTEFDDialScopeGetcard : public TZEDiTEFDClassTXT
{
public:
    explicit TZEDiTEFDDialScopeGetcard(TZEDiTEFD& dono);

    bool SuportaViasDiferenciadas = true;
    // The capability number of line 706-000, from the component's settings.
    int Capacidades() const;

protected:
    void AdicionarIdentificacao() override;
    void FinalizarRequisicao() override;
    void ProcessarResposta() override;
};
