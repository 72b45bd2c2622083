#pragma once

#include "fiscal/dfe/dfe_exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TDFeSSL;

class EZEDiIBGEException : public EZEDiException
{
public:
    using EZEDiException::EZEDiException;
};

struct TZEDiIBGEUF
{
    int CodUF = 0;
    QString UF;
    QString Nome;
    QString SiglaRegiao;
    QString Regiao;
    double Area = 0;
    qint64 Populacao = 0;
    bool CidadesCarregadas = false;
    QString AsString() const;
};

struct TZEDiIBGECidade
{
    int CodMunicipio = 0;
    QString Municipio;
    int CodUF = 0;
    QString UF;
    QString MunicipioBusca;
    double Area = 0;
    qint64 Populacao = 0;
    QString AsString() const;
};

using TZEDiIBGELerGravarCache = std::function<void(QStringList& conteudoCache, bool& tratado)>;

// The Brazilian states and municipalities with their IBGE codes: searched by code or name, kept
// in a cache file and completed on demand from the IBGE localities service (JSON over HTTPS).
class TZEDiIBGE
{
public:
    TZEDiIBGE();
    ~TZEDiIBGE();

    QString CacheArquivo() const;
    void setCacheArquivo(const QString& arquivo) { cacheArquivo_ = arquivo; }
    int CacheDiasValidade = 0;
    bool IgnorarCaixaEAcentos() const { return ignorarCaixa_; }
    void setIgnorarCaixaEAcentos(bool v);
    std::function<void(TZEDiIBGE&)> OnBuscaEfetuada;
    TZEDiIBGELerGravarCache OnGravarCache;
    TZEDiIBGELerGravarCache OnLerCache;
    // The service's address (the paths are fixed) and the CA bundle it is checked against.
    QString URLServico = QStringLiteral("https://servicodados.ibge.gov.br");
    QString ArquivoCAs;

    const std::vector<TZEDiIBGEUF>& UFs() const { return ufs_; }
    const std::vector<TZEDiIBGECidade>& TabelaCidades() const { return tabela_; }
    const std::vector<TZEDiIBGECidade>& Cidades() const { return cidades_; }

    int BuscarPorCodigo(int codigo);
    int BuscarPorNome(const QString& nome, const QString& uf = {}, bool exata = false);
    int CodigoDaUF(const QString& uf);
    void CarregarUFs();
    void CarregarCidadesUF(int codigoUF);
    void CarregarTodasCidades();
    void LerCache();
    void GravarCache();
    void MontarLinhasCache(QStringList& linhas);
    QString LerRespostaHTTP() const;

private:
    enum class Ordem { nenhuma, codigo, busca };
    QString get(const QString& caminho);
    void lerCidadesJson(const QString& json);
    void ordenar(Ordem ordem);
    QString chaveBusca(const QString& nome) const;

    mutable QString cacheArquivo_ = QStringLiteral("ZEDiIBGE.txt");
    bool ignorarCaixa_ = false;
    bool cacheLido_ = false;
    std::vector<TZEDiIBGEUF> ufs_;
    std::vector<TZEDiIBGECidade> tabela_;
    std::vector<TZEDiIBGECidade> cidades_;
    Ordem ordem_ = Ordem::nenhuma;
    std::unique_ptr<TDFeSSL> http_;
    QByteArray resposta_;
};

// The shared IBGE table of the fiscal writers, its cache in `pasta` (the program folder when empty).
// It is set up here before lookups begin; the lookups themselves go through the two routines below,
// which take one at a time.
TZEDiIBGE& CarregarIBGE(const QString& pasta = {});
QString ObterNomeMunicipio(int codigo, QString& uf, const QString& pasta = {}, bool levantaExcecao = true);
int ObterCodigoMunicipio(const QString& nome, const QString& uf, const QString& pasta = {});
