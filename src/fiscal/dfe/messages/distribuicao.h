#pragma once

// The national DF-e distribution: the request (distDFeInt, from a last NSU, for one NSU or for one
// access key) and the answer (retDistDFeInt) whose compressed documents are decoded, classified by
// their schema and summarised. One pair for the NF-e, CT-e and MDF-e: the caller names the
// wrapper, the key group and element, whether the author's state is written and the model
// suffix. NSU values are 15-digit numbers and are carried in 64 bits.

#include "fiscal/dfe/colecao_dfe.h"
#include "fiscal/dfe/decimal.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/leitor.h"
#include "fiscal/dfe/tabelas_dfe.h"

#include <QDateTime>
#include <QString>

class TDistDFeInt
{
public:
    TDistDFeInt(const QString& versao, const QString& atributoNamespace, const QString& envelope,
                const QString& grupoChave, const QString& tagChave, bool comCUFAutor)
        : versao(versao), atributoNamespace_(atributoNamespace), envelope_(envelope), grupoChave_(grupoChave),
          tagChave_(tagChave), comCUFAutor_(comCUFAutor)
    {}
    TpcnTipoAmbiente tpAmb = taHomologacao;
    int cUFAutor = 0;
    QString CNPJCPF, ultNSU, NSU, chDFe;
    QString versao;
    TGerador Gerador;

    // True when no alert was raised; the text is in the generator's output either way.
    bool GerarXML();

private:
    QString atributoNamespace_, envelope_, grupoChave_, tagChave_;
    bool comCUFAutor_;
};

struct TresDFe
{
    QString chDFe, CNPJCPF, xNome, IE;
    QDateTime dhEmi;
    TpcnTpNF tpNF = tnEntrada;
    // The document's total as written, in exact decimals.
    dfe::Decimal vNF;
    QString digVal;
    QDateTime dhRecbto;
    QString nProt;
    TSituacaoDFe cSitDFe = snAutorizado;
};

struct TresEvento
{
    int cOrgao = 0;
    QString CNPJCPF, chDFe;
    QDateTime dhEvento;
    TpcnTpEvento tpEvento = evNaoMapeado;
    int nSeqEvento = 0;
    QString xEvento;
    QDateTime dhRecbto;
    QString nProt;
};

struct TDetEventoCTe
{
    QString chCTe;
    TpcnTpModal modal = mdRodoviario;
    QDateTime dhEmi;
    QString nProt;
    QDateTime dhRecbto;
};

struct TDetEventoEmit
{
    QString CNPJ, IE, xNome;
};

struct TitensAverbadosCollectionItem
{
    QDateTime dhEmbarque, dhAverbacao;
    QString nDue;
    int nItem = 0, nItemDue = 0;
    double qItem = 0;
    int motAlteracao = 0;
};

struct TprocEvento_DetEvento
{
    QString versao, descEvento, nProt, xJust, xCorrecao;
    int tpAutor = 0;
    QString verAplic;
    TDetEventoCTe CTe;
    TDetEventoEmit Emit; // "emit" is a Qt keyword
    ColecaoDFe<TitensAverbadosCollectionItem> itensAverbados;
};

struct TprocEvento_RetInfEvento
{
    QString Id;
    TpcnTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo, chDFe;
    TpcnTpEvento tpEvento = evNaoMapeado;
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest;
    QDateTime dhRegEvento;
    QString nProt;
};

struct TprocEvento
{
    QString Id;
    int cOrgao = 0;
    TpcnTipoAmbiente tpAmb = taProducao;
    QString CNPJ, chDFe;
    QDateTime dhEvento;
    TpcnTpEvento tpEvento = evNaoMapeado;
    int nSeqEvento = 0;
    QString verEvento;
    TprocEvento_DetEvento detEvento;
    TprocEvento_RetInfEvento RetInfEvento;
};

struct TdocZipCollectionItem
{
    QString NSU;
    TSchemaDFe schema = schresNFe;
    QString InfZip;
    TresDFe resDFe;
    TresEvento resEvento;
    TprocEvento procEvento;
    QString XML;
    QString NomeArq;
};

class TRetDistDFeInt
{
public:
    explicit TRetDistDFeInt(const QString& sufixo) : SufixoTag(sufixo) {}
    TLeitor Leitor; // its whole-text field holds the answer to read
    QString versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QDateTime dhResp;
    QString ultNSU, maxNSU;
    QString XML;
    ColecaoDFe<TdocZipCollectionItem> docZip;
    QString SufixoTag;

    // False without a retDistDFeInt group. An unknown schema name or content that cannot be
    // decoded stops the reading with EZEDiException; the items read before stay.
    bool LerXml();

private:
    void lerDocumento(TdocZipCollectionItem& item);
};

// An NSU text as the 64-bit number it stands for; anything that is not a number is 0.
qint64 NumeroNSU(const QString& texto);
