#pragma once

#include "tef/engine/tef_gerenciador.h"

// The PayGo answer file: the file-exchange fields, then PayGo's own lines (the receipt copies it
// keeps apart, card kind and instalment mode, and the network code looked up in the PayGo
// network table for the card group of the fiscal documents).
class TZEDiTEFDRespPayGo : public TZEDiTEFDRespTXT
{
public:
    void ConteudoToProperty() override;
    std::unique_ptr<TZEDiTEFResp> Clonar() const override
    {
        return std::make_unique<TZEDiTEFDRespPayGo>(*this);
    }

protected:
    bool ConteudoToPropertyExtra(const TZEDiTEFLinha& linha) override;
};

// TZEDiTEFDPayGo "PagGo": the PayGo gateway program through exchange files, telling it who the
// automation is and what it can take (withdrawal, discount, separate receipt copies).
class TZEDiTEFDPayGo : public TZEDiTEFDClassTXT
{
public:
    TZEDiTEFDPayGo(TZEDiTEFD& dono, const DescricaoGerenciadorArquivos& d);

    bool SuportaReajusteValor = false;
    bool SuportaNSUEstendido = true;
    bool SuportaViasDiferenciadas = true;

    void Inicializar() override;
    // The capabilities line (706-000) as the request carries it.
    int Capacidades() const;

protected:
    void AdicionarIdentificacao() override;
    void FinalizarRequisicao() override;
    void ProcessarResposta() override;

private:
    QString pastaPadrao_;
};
