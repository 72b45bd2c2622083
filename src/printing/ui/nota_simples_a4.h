#pragma once

#include "platform/report/report_model.h"

#include <QImage>
#include <QMap>
#include <QSet>
#include <QStringList>

// The printed title of the current document kind, kept by the commercial-documents screen
// ("Pedido Fornecedor", "Venda Consignada", ...); the note prints the kind itself when empty.
extern QString& TituloDocumentoAtual;

// A simple note of a commercial document as laid out for its listing type: the heading, the
// counterpart, the columns (caption, visibility), the totals and the memo under the items. The
// items lie in this machine's scratch table `tempvendadet` + machine code.
struct NotaSimplesA4
{
    QString EmpresaVenda, QrDados, QrMensagem;
    QImage Imagem;
    QString QrApelido, DataVenda, QrTipoNota, Numero, Cliente, Documento, Endereco, QrReferencia;
    // The heading's box: the document's company, the moment the note is made, the fiscal note.
    QString Emp, Emissao, NF;
    // The counterpart's rows beside its name and tax number.
    QString RSocial, InscricaoEstadual, FoneComercial, FoneResidencial, Fax, Bairro, Cidade, Estado, Cep;
    QString LbCep = "CEP:";        // "C.P." in Angola
    bool inscricaoVisivel = true; // Angola has no state registration
    // Who answers for the document (the shop's word for the salesperson, then the name).
    QString QrResponsavel = "Resp / Vend :", Vendedor;
    QString QrDataVisto = "Data Recebimento: ______________________________";
    bool dadosVisiveis = true; // number, company, date and fiscal-note fields
    // A supplier's note has no receipt date, acceptance or reference lines.
    bool contraparteFornecedor = false;
    // Columns by their data field (QrItem, QrCodigo, QrCodigoFornecedor, QrDetalhada, QrLocal,
    // QrUnidade, QrQtde, QrIpi, QrPrecoVenda, QrDesconto, QrAcrescimo, QrTotal): caption, place
    // on the band, width, and whether it shows. The data field sits under its heading.
    struct Coluna
    {
        QString campo;
        QString cabecalho;
        double esquerda = 0;
        double largura = 0;
        bool visivel = true;
    };
    std::vector<Coluna> colunas;
    Coluna* coluna(const QString& campo);
    double QtdeItens = 0;
    double peso = 0;
    QString Soma, Desconto, LbOutrosDescontos = "Outros Desc. R$:", Ipi, Liquido;
    QString LbTotalNota = "Total  da Nota R$:", LbTotalPagar = "Total  a Pagar R$:";
    QString LbTotIpi = "Total de Ipi R$:"; // "Valor US$:" in Angola, where the line holds the dollar amount
    bool totaisVisiveis = true, ipiVisivel = true, descontoVisivel = false;
    bool contagemVisivel = true; // the item count and who answers (a receipt has neither)
    QStringList QrMemo1;
    QString tabelaItens; // the scratch table holding the printed items
};

// Fills the note of a document (`numero` beginning "OS" or "OR" reads `os`/`osdet`, any
// other `venda`/`vendadet`) for a listing type: the items of `sqlItens` go to the scratch
// table, the payments of `sqlPagamentos` to the memo.
NotaSimplesA4 MontarNotaSimplesA4(const QString& tipoDocumento, const QString& tipoListagem,
                                  const QString& empresa, const QString& numero, const QString& contato,
                                  const QString& sqlItens, const QString& sqlPagamentos,
                                  const QString& valorDevolvido, const QString& totalConsignacao);

// The printed items of a note, read from its scratch table, for a report that keeps them.
std::shared_ptr<const report::ReportSource> FonteItensNota(const NotaSimplesA4& nota);

// The company's logo, name, data and message lines at the top left of a note's heading band,
// `largura` being the band's width.
void CabecalhoEmpresaNota(report::Band& cabecalho, const NotaSimplesA4& nota, double largura);

// The note's report over its scratch items.
report::Report RelatorioNotaSimplesA4(const NotaSimplesA4& nota, const QString& formatoPreco);

// Builds a document's simple note and hands it to the banded exit with the print mode
// ("P" prints, "G"/"E" save, anything else previews).
void ImprimirNotaSimplesA4(const QString& tipoDocumento, const QString& tipoListagem, const QString& empresa,
                           const QString& numero, const QString& edicao, const QString& sqlItens,
                           const QString& sqlPagamentos, const QString& valorDevolvido,
                           const QString& totalConsignacao, const QString& contato, const QString& modo,
                           const QString& arquivo, const QString& formatoPreco);
