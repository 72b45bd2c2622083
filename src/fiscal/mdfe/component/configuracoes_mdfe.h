/*
 * Gives the common settings object its MDF-e parts. TConfiguracoesMDFe overrides the two Create
 * methods to build the derived parts, and its accessors cast the base's references back to those
 * types. The casts are unchecked, so each Create method must keep returning the type its accessor
 * names, or one derived from it.
 */
#pragma once

// The settings of the MDF-e component: the common ones of the fiscal layer plus the layout version
// and the folders of manifests and events, section "MDFe" of the settings file; the services
// table is "ZEDiMDFeServicos".

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/mdfe/model/conversao_mdfe.h"

// A forward declaration is enough for the pointer below; the .cpp needs the full type to convert
// it to the base's.
class TZEDiMDFe;

class TGeralConfMDFe : public TGeralConf
{
public:
    explicit TGeralConfMDFe(TZEDiDFe* dono) : TGeralConf(dono) {}

    // The Manifesto constructor copies this into the model, so a later change does not alter
    // manifests already made.
    mdfe::TVersaoMDFe VersaoDF = mdfe::ve300;

    void GravarIni(IniFile& ini, const QString& sessao) const override;
    void LerIni(const IniFile& ini, const QString& sessao) override;
};

class TArquivosConfMDFe : public TArquivosConf
{
public:
    TArquivosConfMDFe(TZEDiDFe* dono) : TArquivosConf(dono) {}

    // Picks the date behind the manifest's folder: the emission date when true, the current time
    // when false.
    bool EmissaoPathMDFe = false;
    bool SalvarEvento = false;
    // When true, Manifesto::Assinar writes no file, even with Salvar on.
    bool SalvarApenasMDFeProcessados = false;
    bool NormatizarMunicipios = false;
    QString PathMDFe, PathEvento, PathArquivoMunicipios;

    void GravarIni(IniFile& ini, const QString& sessao) const override;
    void LerIni(const IniFile& ini, const QString& sessao) override;

    QString GetPathMDFe(const QDateTime& data, const QString& cnpj, const QString& ie);
    QString GetPathEvento(TpcnTpEvento tipo, const QString& cnpj, const QString& ie, const QDateTime& data);
};

class TConfiguracoesMDFe : public TConfiguracoes
{
public:
    explicit TConfiguracoesMDFe(TZEDiMDFe* componente);

    // Hides the base accessor and does not override it: through a TConfiguracoes reference the
    // same object shows only the common settings.
    TGeralConfMDFe& Geral() { return static_cast<TGeralConfMDFe&>(TConfiguracoes::Geral()); }
    const TGeralConfMDFe& Geral() const
    {
        return static_cast<const TGeralConfMDFe&>(TConfiguracoes::Geral());
    }
    TArquivosConfMDFe& Arquivos() { return static_cast<TArquivosConfMDFe&>(TConfiguracoes::Arquivos()); }
    const TArquivosConfMDFe& Arquivos() const
    {
        return static_cast<const TArquivosConfMDFe&>(TConfiguracoes::Arquivos());
    }

protected:
    std::unique_ptr<TGeralConf> CreateGeralConf() override { return std::make_unique<TGeralConfMDFe>(dono_); }
    std::unique_ptr<TArquivosConf> CreateArquivosConf() override
    {
        return std::make_unique<TArquivosConfMDFe>(dono_);
    }
};
