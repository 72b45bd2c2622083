#include "schema/sementes.h"

#include "core/db/statement_routines.h"
#include "core/text/conversoes.h"
#include "schema/recursos_padrao.h"

void InserirLinhas(const QString& tabela, const QString& colunas,
                   std::initializer_list<std::initializer_list<QString>> linhas)
{
    InsercaoEmLotes insercao("insert into " + tabela + " (" + colunas + ") VALUES ",
                             InsercaoEmLotes::SeFalhar::LinhaALinha);
    for (const auto& linha : linhas)
        insercao.adicionar("(" + ListaAspas(QStringList(linha)) + ")");
    insercao.gravar();
}

void InserirValores(const QString& tabela, const QString& coluna, const QStringList& valores)
{
    InsercaoEmLotes insercao("insert into " + tabela + " (" + coluna + ") VALUES ",
                             InsercaoEmLotes::SeFalhar::LinhaALinha);
    for (const QString& valor : valores)
        insercao.adicionar("(" + ColocarAspas(valor) + ")");
    insercao.gravar();
}

QString LiteralBinario(const QByteArray& bytes)
{
    return bytes.isEmpty() ? QString("''") : "0x" + QString::fromLatin1(bytes.toHex());
}

void InserirComSimboloDental(const QString& tabela, const QStringList& descricoes)
{
    const QString simbolo = LiteralBinario(SimboloDentalJpeg());
    InsercaoEmLotes insercao("insert into " + tabela + " (descricao,simbolo) VALUES ",
                             InsercaoEmLotes::SeFalhar::LinhaALinha);
    for (const QString& descricao : descricoes)
        insercao.adicionar("(" + ColocarAspas(descricao) + "," + simbolo + ")");
    insercao.gravar();
}
