#pragma once

#include <QString>

// The checkout sale turned into a quote (document type "3" in `os`/`osdet`) instead of paid: no
// stock, cash or receivable rows. A captured quote is replaced under its own number (unless the
// machine keeps quotes it converts), else the quote takes the next "OR" number. One unit of work.
struct PedidoOrcamentoCaixa
{
    QString empresa, cliente, vendedor;
    QString numeroBalcao;         // the captured counter-sale or quote number
    QString dataCapturada;        // its date, "dd/mm/yyyy"
    bool manterCapturado = false; // convorcsemapagar
    bool comissaoProduto = false;
    double desconto = 0;
};

struct ResultadoOrcamentoCaixa
{
    bool ok = false;
    QString numero;
    QString erro;
};

ResultadoOrcamentoCaixa GravarOrcamentoCaixa(const PedidoOrcamentoCaixa& pedido);

// The quote number as the message shows it: in Minas Gerais "OR-" and the number without its
// "OR-0" padding.
QString NumeroOrcamentoMostrado(const QString& numero, const QString& estado);
