#pragma once

// The settings of the NF-e component: the common ones of the fiscal layer plus the model, layout
// version, NFC-e security code (CSC) and QR-code version, the options passed to the XML writer,
// and the folders of notes, voidings and events. Section "NFe" of the settings file.

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/senha_protegida.h"
#include "fiscal/nfe/model/conversao_nfe.h"

class TZEDiNFe;

class TGeralConfNFe : public TGeralConf
{
public:
    explicit TGeralConfNFe(TZEDiDFe* dono) : TGeralConf(dono) {}

    nfe::TpcnModeloDF ModeloDF() const { return modeloDF_; }
    void setModeloDF(nfe::TpcnModeloDF modelo) { modeloDF_ = modelo; }
    int ModeloDFCodigo() const { return modeloDF_ == nfe::moNFCe ? 65 : 55; }
    nfe::TpcnVersaoDF VersaoDF = nfe::ve400;
    bool AtualizarXMLCancelado = false;
    // Six digits with leading zeros; a text that is not a number becomes six zeros.
    const QString& IdCSC() const { return idCSC_; }
    void setIdCSC(const QString& id);
    // The taxpayer's NFC-e security code: a secret, held scrambled and written encrypted.
    QString CSC() const { return csc_.texto(); }
    void setCSC(const QString& csc) { csc_.definir(csc.trimmed()); }
    nfe::TpcnVersaoQrCode VersaoQRCode = nfe::veqr200;
    bool CamposFatObrigatorios = true;
    nfe::TForcarGeracaoTag ForcarGerarTagRejeicao938 = nfe::fgtNunca;
    nfe::TForcarGeracaoTag ForcarGerarTagRejeicao906 = nfe::fgtNunca;

    void GravarIni(IniFile& ini, const QString& sessao) const override;
    void LerIni(const IniFile& ini, const QString& sessao) override;

private:
    nfe::TpcnModeloDF modeloDF_ = nfe::moNFe;
    QString idCSC_;
    SenhaProtegida csc_;
};

class TArquivosConfNFe : public TArquivosConf
{
public:
    TArquivosConfNFe(TZEDiDFe* dono, TZEDiNFe* componente) : TArquivosConf(dono), componente_(componente) {}

    bool EmissaoPathNFe = false;
    bool SalvarEvento = false;
    bool SalvarApenasNFeProcessadas = false;
    bool NormatizarMunicipios = false;
    QString PathNFe, PathInu, PathEvento, PathArquivoMunicipios;

    void GravarIni(IniFile& ini, const QString& sessao) const override;
    void LerIni(const IniFile& ini, const QString& sessao) override;

    // The folder of a note: model code 55 "NFe", 65 "NFCe", 0 the component's own model, any
    // other none, as literal and as model part.
    QString PastaNFe(const QDateTime& data, const QString& cnpj, const QString& ie, int modelo);
    QString PastaInutilizacao(const QString& cnpj, const QString& ie, const QString& modelo);
    QString PastaEvento(TpcnTpEvento tipo, const QString& cnpj, const QString& ie, const QDateTime& data);

private:
    TZEDiNFe* componente_;
};

class TConfiguracoesNFe : public TConfiguracoes
{
public:
    explicit TConfiguracoesNFe(TZEDiNFe* componente);

    TGeralConfNFe& Geral() { return static_cast<TGeralConfNFe&>(TConfiguracoes::Geral()); }
    const TGeralConfNFe& Geral() const { return static_cast<const TGeralConfNFe&>(TConfiguracoes::Geral()); }
    TArquivosConfNFe& Arquivos() { return static_cast<TArquivosConfNFe&>(TConfiguracoes::Arquivos()); }
    const TArquivosConfNFe& Arquivos() const
    {
        return static_cast<const TArquivosConfNFe&>(TConfiguracoes::Arquivos());
    }

protected:
    std::unique_ptr<TGeralConf> CreateGeralConf() override { return std::make_unique<TGeralConfNFe>(dono_); }
    std::unique_ptr<TArquivosConf> CreateArquivosConf() override
    {
        return std::make_unique<TArquivosConfNFe>(dono_, componente_);
    }

private:
    TZEDiNFe* componente_;
};
