#pragma once

// The settings of the CT-e component: the common ones of the fiscal layer plus the document kind
// and layout version, and the folders of documents, voidings and events. Section "CTe" of the
// settings file. Nothing here reaches the TLS check of the authorities' servers: it is always on.

#include "fiscal/cte/model/conversao_cte.h"
#include "fiscal/dfe/configuracoes.h"

class TZEDiCTe;

class TGeralConfCTe : public TGeralConf
{
public:
    explicit TGeralConfCTe(TZEDiDFe* dono) : TGeralConf(dono) {}

    cte::TModeloCTe ModeloDF() const { return modeloDF_; }
    void SetModeloDF(cte::TModeloCTe valor) { modeloDF_ = valor; }
    // 57, 64, 67; the simplified CT-e is a model 57.
    int ModeloDFCodigo() const;
    cte::TVersaoCTe VersaoDF() const { return versaoDF_; }
    void SetVersaoDF(cte::TVersaoCTe valor) { versaoDF_ = valor; }

    void GravarIni(IniFile& ini, const QString& sessao) const override;
    void LerIni(const IniFile& ini, const QString& sessao) override;

private:
    cte::TModeloCTe modeloDF_ = cte::moCTe;
    cte::TVersaoCTe versaoDF_ = cte::ve400;
};

class TArquivosConfCTe : public TArquivosConf
{
public:
    TArquivosConfCTe(TZEDiDFe* dono, TZEDiCTe* componente) : TArquivosConf(dono), componente_(componente) {}

    bool EmissaoPathCTe = false;
    bool SalvarEvento = false;
    bool SalvarApenasCTeProcessados = false;
    bool NormatizarMunicipios = false;
    QString PathCTe, PathInu, PathEvento, PathArquivoMunicipios;

    void GravarIni(IniFile& ini, const QString& sessao) const override;
    void LerIni(const IniFile& ini, const QString& sessao) override;

    // The folder of a document: model 0 is the component's own kind, 57 "CTe", 64 "GTVe",
    // 67 "CTeOS". The folder is created.
    QString GetPathCTe(const QDateTime& data, const QString& cnpj, const QString& ie, int modelo = 0);
    QString GetPathInu(const QString& cnpj, const QString& ie, const QDateTime& data = {});
    QString GetPathEvento(TpcnTpEvento tipoEvento, const QString& cnpj, const QString& ie,
                          const QDateTime& data = {});

private:
    TZEDiCTe* componente_;
};

class TConfiguracoesCTe : public TConfiguracoes
{
public:
    explicit TConfiguracoesCTe(TZEDiCTe* componente);

    TGeralConfCTe& Geral() { return static_cast<TGeralConfCTe&>(TConfiguracoes::Geral()); }
    const TGeralConfCTe& Geral() const { return static_cast<const TGeralConfCTe&>(TConfiguracoes::Geral()); }
    TArquivosConfCTe& Arquivos() { return static_cast<TArquivosConfCTe&>(TConfiguracoes::Arquivos()); }
    const TArquivosConfCTe& Arquivos() const
    {
        return static_cast<const TArquivosConfCTe&>(TConfiguracoes::Arquivos());
    }

protected:
    std::unique_ptr<TGeralConf> CreateGeralConf() override { return std::make_unique<TGeralConfCTe>(dono_); }
    std::unique_ptr<TArquivosConf> CreateArquivosConf() override
    {
        return std::make_unique<TArquivosConfCTe>(dono_, componente_);
    }

private:
    TZEDiCTe* componente_;
};
