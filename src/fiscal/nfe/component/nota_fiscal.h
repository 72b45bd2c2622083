#pragma once

// One NF-e or NFC-e held by the NF-e component, and the component's ordered list of them: the
// document model, its XML as generated, loaded or signed, the messages of the last generation and
// checks, and the file it belongs to. The list signs the notes (an NFC-e also gets its QR code),
// checks them against the schema and the rejection rules, saves and prints them.

#include "fiscal/nfe/model/nfe.h"
#include "fiscal/nfe/xml/nfe_xml_reader.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

class TZEDiNFe;
class TConfiguracoesNFe;

class NotaFiscal
{
public:
    explicit NotaFiscal(TZEDiNFe& componente);
    NotaFiscal(const NotaFiscal&) = delete;
    NotaFiscal& operator=(const NotaFiscal&) = delete;

    nfe::TNFe NFe;
    nfe::TNFeXmlWriter NFeW{NFe};
    nfe::TNFeXmlReader NFeR{NFe};
    nfe::TNFeIniReader NFeIniR{NFe};
    nfe::TNFeIniWriter NFeIniW{NFe};

    QString XMLAssinadoDaNota() const { return xmlAssinado_; }
    // Always UTF-8 with an XML declaration.
    QString XMLDaNota() const { return xml_; }
    QString AlertasDaGeracao;
    QString ErroDeSchema, ErroDeSchemaCompleto;
    QString ErrosDeRegras;
    QString ArquivoDaNota;

    QString GerarXML();
    bool LerXML(const QString& xml);
    void DefinirXML(const QString& xml);
    QString ObterXMLAssinado();
    void Assinar();
    void Validar();
    bool ValidarRegrasdeNegocios();
    bool GravarXML(const QString& nomeArquivo = {}, const QString& pasta = {});
    QString NomeArquivoPadrao() const;
    QString PastaPadrao() const;
    QString NomeArquivoCompleto(QString nomeArquivo, const QString& pasta) const;
    bool ChaveConfereComCampos() const;
    void Imprimir();
    bool Confirmada() const;
    bool ProcessadaComSucesso() const;
    int CodigoStatus() const { return NFe.procNFe.cStat; }
    QString Msg() const { return QString::fromStdString(NFe.procNFe.xMotivo); }
    QString ChaveNumerica() const;

private:
    void gerarNaArvore();
    void seguirChave(const std::string& idAntes);
    QString textoDaArvore() const;
    void salvarAssinada();
    TZEDiNFe& componente_;
    TConfiguracoesNFe& configuracoes_;
    QString xml_, xmlAssinado_;
    // The text came from the writer's tree as it stands (signed in place or just written): the
    // schema check then works on the tree and parses nothing.
    bool textoDaArvore_ = false;
};

class TNotasFiscais
{
public:
    explicit TNotasFiscais(TZEDiNFe& componente) : componente_(componente) {}

    NotaFiscal& Add();
    NotaFiscal& Items(int indice) const;
    NotaFiscal& operator[](int indice) const { return Items(indice); }
    int Count() const { return int(notas_.size()); }
    void Clear() { notas_.clear(); }
    auto begin() const { return notas_.begin(); }
    auto end() const { return notas_.end(); }

    void GerarNFe();
    void Assinar();
    void Validar();
    bool ValidarRegrasdeNegocios(QString& erros);
    void Imprimir();
    bool LoadFromFile(const QString& arquivo, bool gerarXML = true);
    bool LoadFromStream(class QIODevice& stream, bool gerarXML = true);
    bool LoadFromString(QString texto, bool gerarXML = true);
    bool GravarXML(const QString& caminho = {});

private:
    TZEDiNFe& componente_;
    std::vector<std::unique_ptr<NotaFiscal>> notas_;
};
