#include "core/services/janelas_registradas.h"

#include "core/services/funcao_indisponivel.h"
#include "core/services/notas_fiscais_registradas.h"
#include "core/services/registro_por_nome.h"

namespace {
RegistroPorNome<AbridorJanela>& Abridores()
{
    static RegistroPorNome<AbridorJanela> abridores;
    return abridores;
}
RegistroPorNome<AbridorDocumento>& AbridoresDocumento()
{
    static RegistroPorNome<AbridorDocumento> abridores;
    return abridores;
}
} // namespace

void RegistrarJanela(const QString& nome, AbridorJanela abridor)
{
    Abridores().registrar(nome, std::move(abridor));
}

bool JanelaRegistrada(const QString& nome)
{
    return Abridores().contem(nome);
}

QStringList JanelasRegistradas()
{
    return Abridores().nomes();
}

void LimparJanelasRegistradas()
{
    Abridores().limpar();
    AbridoresDocumento().limpar();
    LimparNotasFiscaisRegistradas();
}

void AbrirJanela(const QString& nome, const QString& funcao)
{
    const AbridorJanela abridor = Abridores().achar(nome);
    if (!abridor) {
        FuncaoIndisponivel(funcao.isEmpty() ? nome : funcao);
        return;
    }
    abridor();
}

void RegistrarAbridorDocumento(const QString& tipo, AbridorDocumento abridor)
{
    AbridoresDocumento().registrar(tipo, std::move(abridor));
}

bool AbrirDocumentoRegistrado(const QString& tipo, const PedidoDocumento& pedido)
{
    const AbridorDocumento abridor = AbridoresDocumento().achar(tipo);
    if (!abridor)
        return false;
    abridor(pedido);
    return true;
}
