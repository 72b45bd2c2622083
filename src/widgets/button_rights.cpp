/*
 * Shows a picture button as granted or refused according to a right or an option. DireitoBotao
 * picks the verdict, Habilitar and Desabilitar change the button's look, and Acrescentar and
 * Remover edit a marker in its hint. That marker is also the stored state: later calls read the
 * hint to learn whether the button was refused before, so replacing the hint elsewhere loses it.
 */
#include "widgets/button_rights.h"

#include "core/config/config_flags.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/widgets/image_gen.h"
#include "widgets/pictures.h"

#include <QFileInfo>

namespace {

// The overlay of a refused button: the installation's file when present, else our own
// drawing, so that a missing file never leaves a refused button enabled.
QImage Sobreposicao(const QString& nome, const QString& tamanho)
{
    // Sizes other than "80" fall back to 40: "semdireito" with "80" looks for
    // bmp/semdireito80.bmp, with an empty size for bmp/semdireito40.bmp.
    const int lado = tamanho == "80" ? 80 : 40;
    const QString arquivo = CaminhoSistema("bmp/" + nome + QString::number(lado) + ".bmp");
    if (QFileInfo::exists(arquivo)) {
        QImage img(arquivo);
        // A file that exists but cannot be decoded gives a null image and falls through to the
        // drawing.
        if (!img.isNull())
            return img;
    }
    return nome == "semdireito" ? DesenharSemDireito(lado) : DesenharConfig(lado);
}

// Also shows the button, so granting a right reveals one hidden earlier; Desabilitar leaves the
// visibility alone.
void Habilitar(TImageGen* b)
{
    b->setEnabled(true);
    b->setPicture3({});
    b->setVisible(true);
}

void Desabilitar(TImageGen* b, const QString& sobreposicao, const QString& tamanho)
{
    b->setPicture3(Sobreposicao(sobreposicao, tamanho));
    b->setEnabled(false);
}

void Acrescentar(TImageGen* b, const QString& marca)
{
    b->setToolTip(b->toolTip() + " " + marca);
}

// Strips the marker together with the space Acrescentar puts before it, so both must keep the same
// separator.
void Remover(TImageGen* b, const QString& marca)
{
    if (b->toolTip().contains(marca))
        b->setToolTip(RemoverTexto(b->toolTip(), " " + marca));
}

} // namespace

void DireitoBotao(TImageGen* b, const QString& chave, const QString& tamanho, const QString& tipo,
                  const QString& origem)
{
    if (!b || chave.isEmpty())
        return;
    // A copy taken on entry: the branches below test the hint as it was before this call changed
    // it.
    const QString hint = b->toolTip();
    if (tipo != "config") {
        const bool temDireito = TemDireito(chave, false);
        if (chave == "false" && !hint.contains(MarcaSemDireito)) {
            Desabilitar(b, "semdireito", tamanho);
            Acrescentar(b, MarcaSemDireito);
        } else if (chave == "true") {
            Remover(b, MarcaSemDireito);
            Habilitar(b);
        } else if (!temDireito && !hint.contains(MarcaSemDireito)) {
            Desabilitar(b, "semdireito", tamanho);
            Acrescentar(b, MarcaSemDireito);
        } else if (temDireito) {
            Habilitar(b);
            Remover(b, MarcaSemDireito);
        } else if (hint.contains(MarcaSemDireito)) {
            Remover(b, MarcaSemDireito);
            b->setEnabled(false);
            b->setPicture3({});
        }
    } else {
        if (chave == "false" && !hint.contains(MarcaDesabilitado)) {
            Desabilitar(b, "config", tamanho);
            Acrescentar(b, MarcaDesabilitado);
        } else if (chave == "true") {
            Habilitar(b);
        } else if (origem != "local" || hint.contains(MarcaConfigLocal)) {
            // With an origin other than "local" the option is looked up by ConfigAtiva, and a
            // refusal carries the MarcaConfigRede marker.
            if (ConfigAtiva(chave)) {
                Remover(b, MarcaConfigRede);
                Habilitar(b);
            } else {
                Desabilitar(b, "config", tamanho);
                Acrescentar(b, MarcaConfigRede);
            }
        } else if (ConfigLocalAtiva(chave)) {
            Remover(b, MarcaConfigLocal);
            Habilitar(b);
        } else {
            Desabilitar(b, "config", tamanho);
            Acrescentar(b, MarcaConfigLocal);
        }
    }
    // Lets the hint, which holds the reason, appear even while the button's window is inactive.
    b->setAttribute(Qt::WA_AlwaysShowToolTips);
}
