#pragma once

#include "boleto/print/valores_boleto.h"

#include "platform/report/report_model.h"

#include <QImage>
#include <functional>
#include <memory>
#include <vector>

// The pieces the boleto layouts are drawn with: framed boxes with a small label over their
// value, plain texts, lines, the bank logo, the bar code and the PIX QR code, all placed in
// report pixels within a band and filled, title by title, from the values of ValoresBoleto.
namespace boleto::impressao {

using Valores = std::shared_ptr<const std::vector<ValoresBoleto>>;
using Valor = std::function<QString(const ValoresBoleto&)>;

// A value read from a member of the shared values.
Valor De(QString ValoresBoleto::*membro);
// A fixed text as a value.
Valor Fixo(const QString& texto);
// Lines of text joined with line breaks.
Valor Linhas(QStringList ValoresBoleto::*membro);

struct Estilo
{
    double pontos = 8;
    bool negrito = false;
    int alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    bool quebra = false; // word wrap, text from the top
};
inline Estilo Negrito(double pontos = 8, int alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    return {pontos, true, alinhamento, false};
}
inline Estilo Direita(double pontos = 8, bool negrito = false)
{
    return {pontos, negrito, Qt::AlignRight | Qt::AlignVCenter, false};
}
inline Estilo Memo(double pontos = 7)
{
    return {pontos, false, Qt::AlignLeft | Qt::AlignTop, true};
}

// What a band holds while the print runs: the values of the printed titles (a row of the
// report is a title) and the pictures of the run.
struct Contexto
{
    Valores valores;
    QImage logoBanco;
    QString softwareHouse;
};

class Face
{
public:
    Face(report::Band& band, const Contexto& contexto) : band_(band), ctx_(contexto) {}

    report::Band& band() { return band_; }
    const Contexto& contexto() const { return ctx_; }

    // A frame with the label at its top left and the value under it.
    void campo(const QRectF& r, const QString& rotulo, const Valor& valor, Estilo estilo = {});
    // A frame with the label and two values one under the other (a name and its address).
    void campoDuplo(const QRectF& r, const QString& rotulo, const Valor& primeira, const Valor& segunda,
                    Estilo estiloPrimeira = {7}, Estilo estiloSegunda = {6.5});
    // A value without frame.
    report::ReportElement& texto(const QRectF& r, const Valor& valor, Estilo estilo = {});
    // A fixed text.
    report::ReportElement& rotulo(const QRectF& r, const QString& texto, Estilo estilo = {6});
    void linha(const QPointF& a, const QPointF& b, double largura = 1, Qt::PenStyle estilo = Qt::SolidLine);
    void caixa(const QRectF& r, double largura = 1);
    void logoBanco(const QRectF& r);
    // The 44-digit bar code as interleaved 2 of 5.
    void codigoBarras(const QRectF& r);
    // The QR code of the title's PIX text; nothing when `mostrar` says no or there is no text.
    void qrPix(const QRectF& r, std::function<bool(const ValoresBoleto&)> mostrar = {});
    // A company picture read from the file the title names.
    void logoEmpresa(const QRectF& r);
    // The scissors of a cutting line, and the dashed line itself.
    void corte(double y, double esquerda, double direita);
    // Runs before each print of the band with the title's values; false skips the band.
    void antesDeImprimir(std::function<bool(report::Band&, const ValoresBoleto&)> regra);

private:
    report::Band& band_;
    const Contexto& ctx_;
};

// The QR code of a text, scaled by whole modules so that it prints sharp.
QImage ImagemQr(const QString& texto);

} // namespace boleto::impressao
