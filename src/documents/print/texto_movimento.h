#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TEstoqueArq;

// The plain-text layouts of the documents screen: two roll receipts (65 and 79 columns) and two
// letters (80 columns, and 135 condensed columns for a customer return), built as the bytes a
// dot-matrix or roll printer takes line by line. The document is read once into the values
// below, so the layouts are pure and a test compares their bytes.

struct ItemTextoMovimento
{
    QString tipo, codigo, codigoFornecedor, descricao, unidade, qtde;
    QString localizacao, fornecedor; // the product's, from the registry
    double ipi = 0, precoVenda = 0, vlDesconto = 0, total = 0, quantidade = 0;
};

struct ParcelaTextoMovimento
{
    QString documento, vencimento, pagamento, forma;
    double previsto = 0;         // as stored
    double previstoSemTaxa = 0;  // before the card administration fee
    double real = 0;
};

struct ClienteTextoMovimento
{
    bool existe = false;
    QString nome, fantasia, cpf, cgc, inscricao, foneResidencial, foneComercial, logradouro, endereco,
        numero, bairro, cep, referencia, cidade, estado, apelido;
};

struct DocumentoTextoMovimento
{
    QString empresaNome, cabecalho2, cabecalho3; // the three heading lines of the printouts
    QString titulo;                               // the document's printed title
    QString moeda = "R$";
    QString hoje, agora;                          // dd/mm/yyyy and hh:mm:ss
    QString numero, data, cliente, vendedor, observacao;
    double total = 0, descontoTotal = 0;
    QList<ItemTextoMovimento> itens;
    QList<ParcelaTextoMovimento> parcelas;
    ClienteTextoMovimento clienteCadastro;
};

// The document, items and receivables the screen shows, read for the text layouts: the item
// dataset from its first row, the receivables of `sqlParcelas` (the letters read their own).
DocumentoTextoMovimento LerDocumentoTexto(TEstoqueArq& arq, const QString& titulo,
                                         const QString& sqlParcelas);

// The layouts' lines; each line is sent followed by LF then CR.
QList<QByteArray> LinhasBobina10(const DocumentoTextoMovimento& d);
QList<QByteArray> LinhasBobina12(const DocumentoTextoMovimento& d);
QList<QByteArray> LinhasCartaRapido(const DocumentoTextoMovimento& d);
QList<QByteArray> LinhasCartaRapidaComprimida(const DocumentoTextoMovimento& d);

// Sends the lines as one raw job: to the printer the raw printer names (the roll printer), or
// with `padrao` to this user's default printer (the letters). A printer that cannot take the
// job is told to the user; false then.
bool EnviarLinhasMovimento(const QList<QByteArray>& linhas, bool padrao);

// The signature line that closes the two rolls, of the given width (65 or 75).
QString AssinaturaBobina(int largura, int recuo);
