#pragma once

// The CT-e documents the component works on: each one's model, its XML as generated, loaded,
// signed or returned with its protocol, the alerts of the last generation and schema check, and
// the file it belongs to. Signing happens in the writer's own tree; the QR code goes into the
// supplement after the signed group, so the signature stays valid.

#include "fiscal/cte/model/cte.h"
#include "fiscal/cte/xml/cte_xml_reader.h"
#include "fiscal/cte/xml/cte_xml_writer.h"

#include <QIODevice>
#include <QString>
#include <memory>
#include <vector>

class TZEDiCTe;
class TConfiguracoesCTe;

class Conhecimento
{
public:
    explicit Conhecimento(TZEDiCTe& componente);
    Conhecimento(const Conhecimento&) = delete;
    Conhecimento& operator=(const Conhecimento&) = delete;

    cte::TCTe CTe;
    cte::TCTeXmlWriter Writer{CTe};

    QString XMLOriginal() const
    {
        escreverTexto();
        return xml_;
    }
    void SetXMLOriginal(const QString& xml);
    // Signs first when the document was never signed.
    QString XMLAssinado();
    QString Alertas;
    QString ErroValidacao, ErroValidacaoCompleto;
    QString NomeArq;
    // The DACTE's PDF file written last for this document.
    QString NomeArqPDF;

    QString GerarXML();
    void Assinar();
    void Validar();
    bool LerXML(const QString& xml);
    bool GravarXML(const QString& nomeArquivo = {}, const QString& pasta = {});
    void Imprimir();
    QString CalcularNomeArquivo() const;
    QString CalcularPathArquivo() const;
    QString CalcularNomeArquivoCompleto(QString nome, QString pasta) const;

    // The access key of the document: its Id without the "CTe" in front, the letters of an
    // alphanumeric CNPJ kept.
    QString NumID() const;
    // The key a text names (a key typed with separators, an Id, a reply's chCTe), in the form
    // NumID gives, so the two compare.
    static QString ChaveDoTexto(const QString& texto);
    int cStat() const { return CTe.protCTe.cStat; }
    QString Msg() const { return QString::fromStdString(CTe.protCTe.xMotivo); }
    bool Confirmado() const;
    bool Processado() const;

private:
    void gerar();
    void anexarQRCode();
    // The text of a document signed in the writer's tree is written when first asked for: the
    // issuing path signs and checks the tree, and the text is written once, for the send or the file.
    void escreverTexto() const;
    TZEDiCTe& componente_;
    TConfiguracoesCTe& configuracoes_;
    mutable QString xml_, xmlAssinado_;
    mutable bool textoPendente_ = false;
    // The text is the writer's tree as it stands: the schema check takes the tree, parsing nothing.
    bool textoDaArvore_ = false;
};

class TConhecimentos
{
public:
    explicit TConhecimentos(TZEDiCTe& componente) : componente_(componente) {}

    Conhecimento& Add();
    Conhecimento& Items(int indice) const { return *docs_.at(std::size_t(indice)); }
    Conhecimento& operator[](int indice) const { return Items(indice); }
    int Count() const { return int(docs_.size()); }
    void Clear() { docs_.clear(); }
    auto begin() const { return docs_.begin(); }
    auto end() const { return docs_.end(); }

    void GerarCTe();
    void Assinar();
    void Validar();
    void Imprimir();
    bool LoadFromString(QString texto, bool gerar = false);
    // The whole stream from its start, read in the encoding its declaration names.
    bool LoadFromStream(QIODevice& stream, bool gerar = false);
    bool LoadFromFile(const QString& arquivo, bool gerar = false);

private:
    TZEDiCTe& componente_;
    std::vector<std::unique_ptr<Conhecimento>> docs_;
};
